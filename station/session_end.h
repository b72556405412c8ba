// SIGTERM and SIGHUP, as a logout or a shutdown sends them: the station
// closes as if its window were closed while units run and "Close when done"
// chosen. No new controllers are taken, the running updates go to their end,
// then the window closes. There is no timer of its own: every update ends
// within its bounded waits, and a session that will not wait that long ends
// the program itself once its own timeout has passed.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace quelmar::station {

class SessionEnd : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; `close` runs on the event loop, once.
    explicit SessionEnd(std::function<void()> close, QObject* parent = nullptr);
    // Puts the default handlers back.
    ~SessionEnd() override;

private:
    std::function<void()> close_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool told_ = false;
};

} // namespace quelmar::station
