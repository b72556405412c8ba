/*
 * Passes an update's events to the sink and paces its waits, which a stop request from another
 * thread can cut short.
 */
#include "update/unit_host.h"

#include <algorithm>

namespace quelmar::update {

void UnitHost::phaseStarted(Phase phase) {
    sink_(phase);
}

void UnitHost::progressed(const Progress& progress) {
    const double fraction = updateFraction(progress);
    const int hundredths = static_cast<int>(fraction * 100);
    // Fractions 0.431 and 0.437 both give 43, so the second is dropped.
    if (hundredths == hundredths_)
        return;
    hundredths_ = hundredths;
    const double planned = std::chrono::duration<double>(plannedUpdateTime()).count();
    sink_(UnitProgress{fraction, std::max(0.0, (1.0 - fraction) * planned / speed_)});
}

void UnitHost::notice(const Notice& notice) {
    sink_(notice);
}

void UnitHost::requestStop() {
    {
        // Changing the flag under the mutex keeps the notification from falling between
        // waitTick()'s check and its sleep.
        const std::lock_guard lock(stopMutex_);
        stop_ = true;
    }
    stopSignal_.notify_all();
}

void UnitHost::waitTick() {
    const auto until = std::chrono::steady_clock::now() + interval_ / speed_;
    std::unique_lock lock(stopMutex_);
    stopSignal_.wait_until(lock, until, [this] { return stop_.load(); });
}

} // namespace quelmar::update
