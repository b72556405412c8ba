#include "station/shift_change.h"

#include "station/shift_words.h"

namespace quelmar::station {

namespace {

QString recordedOrWhyNot(LineControl& line, const update::ShiftSummary& shift,
                         update::ShiftEnd why) {
    QString error;
    if (line.recordShift(shift, why, error))
        return {};
    return shiftNotRecordedText(line.resultsFile()->path(), error);
}

} // namespace

void setShiftFields(StationModel& model, LineControl& line, const update::ShiftFields& fields) {
    model.setShiftFields(fields);
    line.setShiftFields(fields);
}

QString startNewShift(StationModel& model, LineControl& line, const update::ShiftFields& fields) {
    const update::ShiftSummary ended = model.startNewShift(fields);
    line.setShiftFields(fields);
    const QString notRecorded = recordedOrWhyNot(line, ended, update::ShiftEnd::NewShift);
    return notRecorded.isEmpty() ? newShiftText(ended) : notRecorded;
}

QString closeShift(StationModel& model, LineControl& line) {
    const update::ShiftSummary shift = model.shiftSummary();
    if (shift.tally.units == 0)
        return {};
    return recordedOrWhyNot(line, shift, update::ShiftEnd::Closed);
}

} // namespace quelmar::station
