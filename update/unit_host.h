// The OperationHost of one controller's update on its own worker thread:
// each wait sleeps its own interval from the call, right after the report it
// paces, so every unit keeps the loader's pacing whatever the others do.
// Phases and progress go to `sink`, called on the worker thread. A stop
// request ends the wait under way at once, and the update's next check.
#pragma once

#include "update/operation_host.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace quelmar::update {

struct UnitProgress {
    enum class Kind { Phase, Percent, Notice };
    Kind kind = Kind::Phase;
    Phase phase = Phase::KeepBlock;
    int percent = 0;
    double secondsLeft = 0;
    QString text;
};

class UnitHost : public OperationHost {
public:
    using Sink = std::function<void(const UnitProgress&)>;

    // `speed` divides every wait (simulated controllers only).
    UnitHost(Sink sink, int speed = 1) : sink_(std::move(sink)), speed_(speed) {}

    // The paced time of a whole update when the echo comes at once: keep
    // block, WRITE, 224 data and 224 verify waits of 30 ms, 12 of 50 ms.
    static std::chrono::milliseconds plannedTime();

    // From any thread.
    void requestStop();
    // For UpdateContext::stop: the update stops at its next check.
    const std::atomic<bool>& stopRequested() const { return stop_; }

    void setStage(const QString&) override {}
    void phaseStarted(Phase phase) override;
    void notice(const QString& text) override;
    void setProgressMax(int) override {}
    void setProgressMin(int) override {}
    void setProgress(int) override {}
    void setTickInterval(int ms) override { intervalMs_ = ms; }
    void waitTick() override;

private:
    Sink sink_;
    int speed_;
    int intervalMs_ = 30;
    long long pacedMs_ = 0; // at full pacing
    int percent_ = -1;
    std::atomic<bool> stop_{false};
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
};

} // namespace quelmar::update
