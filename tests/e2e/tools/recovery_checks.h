// Scenarios in which an update dies after ERASE and the next one must write
// the controller's own keep block back from the journal.
#pragma once

#include "run_records.h"

#include <string>

namespace quelmar::e2e {

class Findings;

// late-echo: the first run got the WRITE's echo only after it had given up;
// the second, meeting that echo first, updated the controller with its own
// keep block. The events say where the second run's trace lines start.
void checkLateEcho(Findings& f, const RunRecords& r, const Flash& prepared);

// leftover-reply: the loader answered the first READ first with another
// block's bytes, then with its own reply; the update still ended with the
// controller's own keep block and the image.
void checkLeftoverReply(Findings& f, const RunRecords& r, const Flash& prepared);

// keep-block-elsewhere: the first run (a line station) failed in the data
// phase after ERASE and its results record carries the controller's serial
// number and keep block (DIR/results-line.jsonl, DIR/serial); the second (a
// bench with a journal of its own) updated the controller with its own keep
// block, found by that serial number in the record alone.
void checkKeepBlockElsewhere(Findings& f, const RunRecords& r, const Flash& prepared,
                             const std::string& dir);

// power-cut: DIR/first holds the run the power cut ended right after ERASE,
// DIR/second the run after the VM's restart on the same disk. Prints its
// findings; returns their number.
int checkPowerCut(const std::string& dir, const Flash& image);

} // namespace quelmar::e2e
