// "Close when done" for the window: the close waits until the operation that
// runs (an update with its verdict and reset, or a dump) has ended, and is
// at once when none runs. An update is never cut by the window's end.
#pragma once

#include "sequence/app_state.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace quelmar::app {

class CloseWhenDone : public QObject {
    Q_OBJECT
public:
    // `close` closes the window; it runs once, from the event loop.
    CloseWhenDone(const sequence::AppState& state, std::function<void()> close,
                  QObject* parent = nullptr);

    // From now on the window closes as soon as no operation runs.
    void start();
    bool started() const { return started_; }

private:
    void closeIfIdle();

    const sequence::AppState& state_;
    std::function<void()> close_;
    // The operation's end is looked for a tick at a time: it returns through
    // the handler or the timer that started it, and nothing tells the
    // window on the way.
    QTimer check_;
    bool started_ = false;
};

} // namespace quelmar::app
