// The simulated controller's own delays for tests: short enough that a test
// does not wait for nothing, long enough that the order of events does not
// depend on how busy the machine is (shared cores, sanitizer builds several
// times slower). A notice comes well before a restart completes; ready
// reports hold back long after a command, so its answer comes first.
#pragma once

#include "simulator/sim_timing.h"

#include <chrono>

namespace quelmar::testing {

inline sim::SimTiming fastSimTiming() {
    using namespace std::chrono_literals;
    sim::SimTiming timing;
    timing.noticeDelay = 10ms;
    timing.restartDelay = 100ms;
    timing.readyAfter = 20ms;
    timing.readyPeriod = 20ms;
    timing.readyPauseAfterOutput = 200ms;
    return timing;
}

} // namespace quelmar::testing
