// When each of an update's paced waits ends. Clock-free: the caller gives
// the time now, so the rule is tested without sleeping.
#pragma once

#include <chrono>
#include <optional>

namespace quelmar::update {

class TickSchedule {
public:
    using Clock = std::chrono::steady_clock;

    // The end of a wait that starts at `now`: `interval` after the last
    // one's end, so the time spent between waits (a late wake, the report's
    // work) is not added to every tick. A wait that starts a whole tick or
    // more after the last one's end starts afresh: a tick from now, never a
    // burst of reports to catch up.
    Clock::time_point next(Clock::time_point now, Clock::duration interval) {
        if (!due_ || *due_ + interval <= now)
            due_ = now + interval;
        else
            due_ = *due_ + interval;
        return *due_;
    }

private:
    std::optional<Clock::time_point> due_; // of the last wait
};

} // namespace quelmar::update
