/*
 * Keeps one due time, which output can only delay and each report taken moves on.
 */
#include "simulator/ready_schedule.h"

#include <algorithm>

namespace quelmar::sim {

void ReadySchedule::holdAfterOutput(Clock::time_point now) {
    nextDue_ = std::max(nextDue_, now + pauseAfterOutput_);
}

bool ReadySchedule::takeIfDue(Clock::time_point now) {
    if (now < nextDue_)
        return false;
    nextDue_ += period_;
    // With a 100 ms period, a report due at 0 but taken at 350 plans the next for 450.
    if (nextDue_ <= now)
        nextDue_ = now + period_;
    return true;
}

} // namespace quelmar::sim
