// Hands work from other threads to the thread that owns the mailbox: the
// gang's workers (under the command-line updater and the station), the
// reader threads, and the simulator's answers to exchanges made on them. A worker posts under a
// plain mutex and wakes the event loop through an eventfd (mailbox_posix.cpp; an event and
// QWinEventNotifier on Windows, mailbox_windows.cpp), so every hand-over is ordered by a lock
// that race checkers can see (Qt's own queued calls sync through its internal locks instead).
#pragma once

#include <QObject>

#include <cstdint>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace quelmar::devicelink {

class Mailbox : public QObject {
    Q_OBJECT
public:
    explicit Mailbox(QObject* parent = nullptr);
    ~Mailbox() override;
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    // From any thread: `work` runs on the thread that owns the mailbox, in
    // the order posted.
    void post(std::function<void()> work);

private:
    void deliver();

    // What wakes the owner's event loop: an eventfd, or an event's handle.
    std::intptr_t wake_ = -1;
    std::unique_ptr<QObject> notifier_;
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_; // under mutex_
};

} // namespace quelmar::devicelink
