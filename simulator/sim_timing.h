// The simulated controller's own timings. Every one can be made tiny for
// fast tests.
#pragma once

#include <chrono>

namespace quelmar::sim {

struct SimTiming {
    std::chrono::milliseconds noticeDelay{50};    // from a plug change to the system notice
    std::chrono::milliseconds restartDelay{1000}; // from the restart request to the new identity
    std::chrono::milliseconds readyAfter{300};    // from appearing to the first ready report
    std::chrono::milliseconds readyPeriod{200};   // between ready reports
    // Ready reports held back after an output report, so a READ's reply is
    // the first input report after it.
    std::chrono::milliseconds readyPauseAfterOutput{500};
    // From WRITE to its echo; 0 echoes at once (a loader still busy with its
    // erase answers late).
    std::chrono::milliseconds echoDelay{0};
    // With race=N only (ListRaces): how long a vanished identity may stay
    // listed, and how much later than noticeDelay a notice may come.
    std::chrono::milliseconds staleListing{400};
    std::chrono::milliseconds lateNotice{300};
};

} // namespace quelmar::sim
