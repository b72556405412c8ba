// The window's own scenarios beyond normal-update: its update again with
// other restart delays on busy CPUs, and a logout in the middle of one.
#pragma once

#include "run_records.h"

#include <string>

namespace quelmar::e2e {

class Findings;

// window-restarts: DIR/runs says how many runs there were; each, in DIR/1,
// DIR/2, ..., passes normal-update's checks and ends with RESULT ok. Prints
// its findings; returns their number.
int checkWindowRestarts(const std::string& dir, const Flash& image);

// window-logout: SIGTERM came in the data phase; the update still sent every
// report, RESET last, and ended with RESULT ok; the controller came back in
// normal mode with the image, and the program ended by itself with status 0.
void checkWindowLogout(Findings& f, const RunRecords& r, const Flash& prepared);

} // namespace quelmar::e2e
