// The station's words for a shift: its summary as the window shows it and
// the log's row at its end, its yield and its outcomes by kind.
#pragma once

#include "update/shift_fields.h"
#include "update/shift_record.h"
#include "update/tally.h"

#include <QString>

namespace quelmar::station {

// "97.3%"; "-" without units.
QString yieldText(const update::Tally& tally);

// Every kind with its count: "ok 10, up to date 1, failed 1, keep block
// missing 0, did not come back 0, not opened 0, busy 0".
QString outcomesText(const update::Tally& tally);

// "Operator A. Smith   lot L-17   work order WO-5", naming only those set;
// empty when none is.
QString shiftFieldsText(const update::ShiftFields& fields);

// The summary of the shift that runs, in lines: since when with its units
// and yield, the outcomes by kind, the fields where set.
QString runningShiftText(const update::ShiftSummary& shift);

// The same of a shift that ended, in one line, for the log and a message:
// "2027-01-04 05:10 to 06:40: 12 units, yield 91.7%: ok 10, ...".
QString endedShiftText(const update::ShiftSummary& shift);

// The message line once a new shift has started.
QString newShiftText(const update::ShiftSummary& ended);

// What is wrong with a shift's field, worded for the dialog and stderr (no
// full stop); empty when nothing is.
QString shiftFieldProblemText(const update::ShiftFieldProblem& problem);

// The message line when the summary of the shift that ended cannot be
// written to the results file.
QString shiftNotRecordedText(const QString& path, const QString& reason);

} // namespace quelmar::station
