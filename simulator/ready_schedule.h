// When the normal-mode controller's next ready report is due. Plain C++ for
// every host of the model; the host calls it under its own lock.
#pragma once

#include <chrono>

namespace quelmar::sim {

class ReadySchedule {
public:
    using Clock = std::chrono::steady_clock;

    ReadySchedule(std::chrono::milliseconds firstAfter, std::chrono::milliseconds period,
                  std::chrono::milliseconds pauseAfterOutput)
        : firstAfter_(firstAfter), period_(period), pauseAfterOutput_(pauseAfterOutput) {}

    // The controller has just appeared on the bus.
    void start(Clock::time_point now) { nextDue_ = now + firstAfter_; }
    // An output report arrived: hold the ready reports back for a while, so
    // the answer to a command is the first input report the host sees.
    void holdAfterOutput(Clock::time_point now);

    Clock::time_point nextDue() const { return nextDue_; }
    // True when a ready report is due at `now`; then the next one is planned.
    // A host that read nothing for a while gets one report, not a backlog.
    bool takeIfDue(Clock::time_point now);

private:
    std::chrono::milliseconds firstAfter_;
    std::chrono::milliseconds period_;
    std::chrono::milliseconds pauseAfterOutput_;
    Clock::time_point nextDue_{};
};

} // namespace quelmar::sim
