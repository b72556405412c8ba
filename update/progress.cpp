#include "update/progress.h"

#include "core/firmware_layout.h"
#include "core/timing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quelmar::update {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kBlocksTime = static_cast<int>(kProgBlocks) * timing::kTick;

// In the order an update runs them.
constexpr std::array<std::pair<Phase, milliseconds>, 5> kWeights{{
    {Phase::KeepBlock, 2 * timing::kTick}, // read until two replies agree
    {Phase::Erase, timing::kEraseTicks* timing::kEraseTick},
    {Phase::Write, timing::kTick},
    {Phase::Data, kBlocksTime},
    {Phase::Verify, kBlocksTime},
}};

} // namespace

milliseconds plannedUpdateTime() {
    milliseconds sum{0};
    for (const auto& [phase, weight] : kWeights)
        sum += weight;
    return sum;
}

double updateFraction(const Progress& progress) {
    milliseconds before{0};
    for (const auto& [phase, weight] : kWeights) {
        if (phase == progress.phase) {
            const double share =
                progress.total > 0
                    ? std::clamp(static_cast<double>(progress.done) / progress.total, 0.0, 1.0)
                    : 1.0;
            return (static_cast<double>(before.count()) +
                    share * static_cast<double>(weight.count())) /
                   static_cast<double>(plannedUpdateTime().count());
        }
        before += weight;
    }
    // The echo comes after the write and weighs nothing; a reset ends it all.
    if (progress.phase == Phase::Echo)
        return static_cast<double>(
                   (kWeights[0].second + kWeights[1].second + kWeights[2].second).count()) /
               static_cast<double>(plannedUpdateTime().count());
    return progress.phase == Phase::Reset ? 1.0 : 0.0;
}

int percentOf(double fraction) {
    // A share summed from weights may fall a hair short of a whole percent.
    constexpr double kSlack = 1e-9;
    return std::clamp(static_cast<int>(fraction * 100 + kSlack), 0, 100);
}

int wholeSeconds(double seconds) {
    return static_cast<int>(std::lround(seconds));
}

} // namespace quelmar::update
