#include "app/close_when_done.h"

#include "core/timing.h"

namespace quelmar::app {

CloseWhenDone::CloseWhenDone(const sequence::AppState& state, std::function<void()> close,
                             QObject* parent)
    : QObject(parent), state_(state), close_(std::move(close)) {
    check_.setInterval(timing::kTick);
    connect(&check_, &QTimer::timeout, this, &CloseWhenDone::closeIfIdle);
}

void CloseWhenDone::start() {
    if (started_)
        return;
    started_ = true;
    // Never from inside the caller (a signal's hand-over, a box's answer):
    // the close runs from the event loop.
    check_.start();
}

void CloseWhenDone::closeIfIdle() {
    if (state_.OperationRunning)
        return;
    check_.stop();
    close_();
}

} // namespace quelmar::app
