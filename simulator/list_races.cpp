#include "simulator/list_races.h"

namespace quelmar::sim {

namespace {
// Shares of the events that race: high enough that a few seeds meet each
// race, low enough that calm runs come up as well.
constexpr int kListedStalePercent = 50;
constexpr int kTwicePercent = 30;
constexpr int kDropUntoldPercent = 40;
} // namespace

ListRaces::ListRaces(int seed, const SimTiming& timing)
    : on_(seed != 0), timing_(timing), rng_(static_cast<std::mt19937::result_type>(seed)) {}

bool ListRaces::chance(int percent) {
    return std::uniform_int_distribution<int>(0, 99)(rng_) < percent;
}

std::chrono::milliseconds ListRaces::upTo(std::chrono::milliseconds most) {
    if (most.count() <= 0)
        return std::chrono::milliseconds{0};
    return std::chrono::milliseconds(
        std::uniform_int_distribution<std::chrono::milliseconds::rep>(0, most.count())(rng_));
}

std::chrono::milliseconds ListRaces::staleFor() {
    return on_ ? upTo(timing_.staleListing) : std::chrono::milliseconds{0};
}

bool ListRaces::listsStale() {
    return on_ && chance(kListedStalePercent);
}

std::chrono::milliseconds ListRaces::lateBy() {
    return on_ ? upTo(timing_.lateNotice) : std::chrono::milliseconds{0};
}

bool ListRaces::twice() {
    return on_ && chance(kTwicePercent);
}

bool ListRaces::dropUntold() {
    return on_ && chance(kDropUntoldPercent);
}

std::chrono::milliseconds ListRaces::restartDelay(std::chrono::milliseconds usual) {
    return on_ ? upTo(usual) : usual;
}

} // namespace quelmar::sim
