#include "update/unit_host.h"

#include "core/firmware_layout.h"
#include "core/timing.h"

#include <algorithm>

namespace quelmar::update {

std::chrono::milliseconds UnitHost::plannedTime() {
    constexpr int kTicks = 1 + 1 + 2 * static_cast<int>(kProgBlocks);
    return kTicks * timing::kTick + timing::kEraseTicks * timing::kEraseTick;
}

void UnitHost::phaseStarted(Phase phase) {
    UnitProgress p;
    p.kind = UnitProgress::Kind::Phase;
    p.phase = phase;
    sink_(p);
}

void UnitHost::notice(const QString& text) {
    UnitProgress p;
    p.kind = UnitProgress::Kind::Notice;
    p.text = text;
    sink_(p);
}

void UnitHost::requestStop() {
    {
        const std::lock_guard lock(stopMutex_);
        stop_ = true;
    }
    stopSignal_.notify_all();
}

void UnitHost::waitTick() {
    const auto interval = std::chrono::milliseconds(intervalMs_);
    const auto until = std::chrono::steady_clock::now() + interval / speed_;
    {
        std::unique_lock lock(stopMutex_);
        if (stopSignal_.wait_until(lock, until, [this] { return stop_.load(); }))
            return;
    }
    pacedMs_ += intervalMs_;
    const long long planned = plannedTime().count();
    // A loader that makes us wait longer (no echo) stays at 99 until the end.
    const int percent = static_cast<int>(std::min<long long>(99, pacedMs_ * 100 / planned));
    if (percent == percent_)
        return;
    percent_ = percent;
    UnitProgress p;
    p.kind = UnitProgress::Kind::Percent;
    p.percent = percent;
    p.secondsLeft = static_cast<double>(std::max(0LL, planned - pacedMs_)) / 1000.0 / speed_;
    sink_(p);
}

} // namespace quelmar::update
