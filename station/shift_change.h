// A shift's end and the next one's start, for the model and the line
// together: the summary of the shift that ends goes into the results file
// (a record of its own kind) and the log, and the records that follow carry
// the new shift's operator, lot and work order.
#pragma once

#include "station/line_control.h"
#include "station/station_model.h"
#include "update/shift_fields.h"

#include <QString>

namespace quelmar::station {

// The fields of the shift that runs, in the model and every record.
void setShiftFields(StationModel& model, LineControl& line, const update::ShiftFields& fields);

// Ends the shift that runs and starts one with `fields`; units under way
// go on and count in the new one. Returns the message line's sentence. A
// summary that cannot be written is said, and the new shift starts all the
// same: the log keeps its row.
QString startNewShift(StationModel& model, LineControl& line, const update::ShiftFields& fields);

// The station closes: the shift ends, and its summary is recorded when it
// counted any unit (a station opened and closed again adds no line).
// Returns why the summary is not on disk, or an empty string.
QString closeShift(StationModel& model, LineControl& line);

} // namespace quelmar::station
