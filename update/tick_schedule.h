// When each of an update's paced waits ends. Clock-free: the caller gives
// the time now, so the rule is tested without sleeping.
#pragma once

#include <chrono>
#include <optional>

namespace quelmar::update {

class TickSchedule {
public:
    using Clock = std::chrono::steady_clock;

    // The end of a wait that starts at `now`, `interval` long.
    Clock::time_point next(Clock::time_point now, Clock::duration interval) {
        due_ = now + interval;
        return *due_;
    }

private:
    std::optional<Clock::time_point> due_; // of the last wait
};

} // namespace quelmar::update
