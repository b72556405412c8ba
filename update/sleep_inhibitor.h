// Holds off sleep and shutdown while controllers are being updated: a cut in
// the middle of an erase or a write leaves a controller in its loader.
// On Linux (sleep_inhibitor_posix.cpp) the lock is logind's:
// Inhibit("sleep:shutdown", ...) over the system bus hands back a file
// descriptor, and the lock lasts while it stays open. The call is asked
// without waiting on the bus, so a slow bus never holds up an update; where
// logind cannot be reached the update goes on and `unavailable` is told
// once, with the bus's own error. On Windows (sleep_inhibitor_windows.cpp)
// SetThreadExecutionState keeps the system awake from the thread that holds
// the lock, and each shown window of the program gives the reason to a
// shutdown (ShutdownBlockReasonCreate); a refusal names the call.
#pragma once

#include "update/sleep_refusal.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace quelmar::update {

class SleepInhibitor : public QObject {
    Q_OBJECT
public:
    // `who`: the program, as logind lists it.
    explicit SleepInhibitor(QString who, QObject* parent = nullptr);
    // Releases the lock.
    ~SleepInhibitor() override;

    // Holds the lock with a reason that names these ports; an empty list
    // releases it. A new list takes a new lock before the old one goes, so
    // there is no gap while units come and go.
    void hold(const QStringList& ports);
    // Whether the system has granted the lock now held.
    bool held() const;

    // The reason given to the system for these ports.
    static QString reasonFor(const QStringList& ports);

    // Told once when the lock cannot be had.
    std::function<void(const SleepRefusal& why)> unavailable;

private:
    struct Lock; // the platform's
    void ask(const QString& reason, int generation);
    void refused(SleepRefusal refusal);

    QString who_;
    QStringList ports_;
    int generation_ = 0;     // of the last request
    int heldGeneration_ = 0; // of the lock held now
    std::unique_ptr<Lock> lock_;
    bool told_ = false;
};

} // namespace quelmar::update
