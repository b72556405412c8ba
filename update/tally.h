// Results counted by what became of each controller: a run's or a line's
// count so far, the same for every front end that shows one.
#pragma once

#include "update/unit_outcome.h"

namespace quelmar::update {

struct Tally {
    int units = 0;
    int ok = 0;
    int upToDate = 0;
    int failed = 0;
    int notBack = 0;
    int noAccess = 0;
    int keepBlockMissing = 0;
    int busy = 0; // left alone: another program was updating it

    void add(Outcome outcome);
    // Failed, not back, not opened or without its keep block: each needs
    // someone to look at it.
    int needingAHand() const { return failed + notBack + noAccess + keepBlockMissing; }
};

} // namespace quelmar::update
