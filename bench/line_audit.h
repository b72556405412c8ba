// Every result of a line held against what the simulator did: the fault it
// gave each controller, from its SIM lines in the trace
// (simulator/line_record.h). A controller given a fault is never reported
// ok, a healthy one never as failed, and one that failed after ERASE has its
// own keep block in its results record, the bytes the simulator gave it.
#pragma once

#include "simulator/line_record.h"

#include <QJsonObject>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace quelmar::bench {

struct LineAudit {
    int results = 0;
    int withoutRecord = 0;  // a serial number the simulator never plugged in
    int twice = 0;          // a second result for one controller
    int healthy = 0;        // results of controllers given no fault
    int healthyOk = 0;      // of those, ok or up to date
    int healthyFailed = 0;  // of those, anything else: a mismatch
    int givenFault = 0;     // results of controllers given a fault
    int faultAsGiven = 0;   // of those, reported as that fault shows
    int faultOtherwise = 0; // of those, reported failed otherwise
    int faultOk = 0;        // of those, reported ok: a mismatch
    int afterErase = 0;     // failed after ERASE
    int bytesKept = 0;      // of those, with the unit's own bytes in the record
    int bytesMissing = 0;   // of those, without: a mismatch
    int unitsPlugged = 0;   // controllers the simulator plugged in
    bool passed() const {
        return results > 0 && withoutRecord == 0 && twice == 0 && healthyFailed == 0 &&
               faultOk == 0 && bytesMissing == 0;
    }
};

// The simulator's arrivals in the trace files, by serial number.
std::map<std::string, sim::LineEvent> lineArrivals(const std::vector<QString>& paths);

// `records` as the results file holds them (port, serial, result, phase,
// keep_block, ...).
LineAudit auditLine(const std::vector<QJsonObject>& records,
                    const std::map<std::string, sim::LineEvent>& arrivals);

void printLineAudit(const LineAudit& audit);

} // namespace quelmar::bench
