// When each of an update's paced waits ends. Clock-free: the caller gives
// the time now, so the rule is tested without sleeping.
#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

namespace quelmar::update {

class TickSchedule {
public:
    using Clock = std::chrono::steady_clock;

    // The end of a wait that starts at `now`: `interval` after the last
    // one's end, so a late wake and the report's work are not added to every
    // tick; but never more than kCatchUp sooner than `interval` from now, so
    // a report still goes out all but a fraction of a millisecond a whole
    // tick after the last, also after longer work (the journal's entry).
    Clock::time_point next(Clock::time_point now, Clock::duration interval) {
        const Clock::time_point fromNow = now + interval - kCatchUp;
        due_ = due_ ? std::max(*due_ + interval, fromNow) : now + interval;
        return *due_;
    }

    // What a wait may make up of the time spent since the last one ended.
    static constexpr std::chrono::microseconds kCatchUp{500};

private:
    std::optional<Clock::time_point> due_; // of the last wait
};

} // namespace quelmar::update
