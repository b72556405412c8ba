// A station's shift as one record of its results file: when it ran, its
// units by outcome, its yield, per USB port and in all. It is a line of its
// own kind ("event": "shift", no "result"), so a reader that takes only
// result records (one unit's history, the keep-block search) passes it by.
#pragma once

#include "update/results_file.h"
#include "update/shift_fields.h"
#include "update/tally.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace quelmar::update {

struct ShiftSummary {
    QDateTime start; // UTC
    QDateTime end;   // UTC; for a shift still running, now
    Tally tally;
    std::vector<std::pair<std::string, Tally>> ports; // in port order
    ShiftFields fields;
};

// Why a shift ended: a new one was started, or the station closed.
enum class ShiftEnd { NewShift, Closed };

// Units that left with the image (ok or up to date) of all units, 0 to 1;
// 0 without units. A unit left alone (busy) counts among all: it still
// went through the port.
double yieldOf(const Tally& tally);

// event "shift", time (its end), start, end, ended_by ("new-shift",
// "closed"), units, yield (to 0.001), outcomes (each outcome's word with its
// count, every one present), ports (port, units, yield), the shift's
// fields where set, the image's fields, host and program.
QJsonObject shiftRecord(const ShiftSummary& shift, ShiftEnd why, const ResultsContext& context);

} // namespace quelmar::update
