// The OperationHost of one controller's update on its own worker thread:
// each wait sleeps its own interval from the call, right after the report it
// paces, so every unit keeps the loader's pacing whatever the others do.
// Phases, progress and notices go to `sink`, called on the worker thread. A
// stop request ends the wait under way at once, and the update's next check.
#pragma once

#include "core/timing.h"
#include "update/operation_host.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <variant>

namespace quelmar::update {

// The share of the whole update done, and the planned time still to go.
struct UnitProgress {
    double fraction = 0;
    double secondsLeft = 0;
};

using UnitEvent = std::variant<Phase, UnitProgress, Notice>;

class UnitHost : public OperationHost {
public:
    using Sink = std::function<void(const UnitEvent&)>;

    // `speed` divides every wait (simulated controllers only).
    UnitHost(Sink sink, int speed = 1) : sink_(std::move(sink)), speed_(speed) {}

    // From any thread.
    void requestStop();
    // For UpdateContext::stop: the update stops at its next check.
    const std::atomic<bool>& stopRequested() const { return stop_; }

    void phaseStarted(Phase phase) override;
    // Passed on when the share has grown by a hundredth at least, so that
    // a unit does not flood its observer with a report per block.
    void progressed(const Progress& progress) override;
    void notice(const Notice& notice) override;
    void setTickInterval(std::chrono::milliseconds interval) override { interval_ = interval; }
    void waitTick() override;

private:
    Sink sink_;
    int speed_;
    std::chrono::milliseconds interval_ = timing::kTick;
    int hundredths_ = -1; // of the last share passed on
    std::atomic<bool> stop_{false};
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
};

} // namespace quelmar::update
