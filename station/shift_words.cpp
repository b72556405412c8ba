#include "station/shift_words.h"

#include <QCoreApplication>
#include <QStringList>

namespace quelmar::station {

namespace {

// Local time, with the day: a shift may run past midnight.
QString whenText(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString endText(const update::ShiftSummary& shift) {
    const QDateTime start = shift.start.toLocalTime();
    const QDateTime end = shift.end.toLocalTime();
    return start.date() == end.date() ? end.toString(QStringLiteral("HH:mm")) : whenText(end);
}

QString unitsText(int units) {
    return units == 1 ? QCoreApplication::translate("station/shift_words", "1 unit")
                      : QCoreApplication::translate("station/shift_words", "%1 units").arg(units);
}

} // namespace

QString yieldText(const update::Tally& tally) {
    if (tally.units == 0)
        return QStringLiteral("-");
    return QStringLiteral("%1%").arg(update::yieldOf(tally) * 100, 0, 'f', 1);
}

QString outcomesText(const update::Tally& t) {
    return QCoreApplication::translate(
               "station/shift_words",
               "ok %1, up to date %2, failed %3, keep block missing %4, did not come "
               "back %5, not opened %6, busy %7")
        .arg(t.ok)
        .arg(t.upToDate)
        .arg(t.failed)
        .arg(t.keepBlockMissing)
        .arg(t.notBack)
        .arg(t.noAccess)
        .arg(t.busy);
}

QString shiftFieldsText(const update::ShiftFields& fields) {
    QStringList parts;
    if (!fields.operatorName.isEmpty())
        parts << QCoreApplication::translate("station/shift_words", "Operator %1")
                     .arg(fields.operatorName);
    if (!fields.lot.isEmpty())
        parts << QCoreApplication::translate("station/shift_words", "lot %1").arg(fields.lot);
    if (!fields.workOrder.isEmpty())
        parts << QCoreApplication::translate("station/shift_words", "work order %1")
                     .arg(fields.workOrder);
    if (!parts.isEmpty() && fields.operatorName.isEmpty())
        parts.front()[0] = parts.front()[0].toUpper();
    return parts.join(QStringLiteral("   "));
}

QString runningShiftText(const update::ShiftSummary& shift) {
    QStringList lines{
        QCoreApplication::translate("station/shift_words", "Shift since %1: %2, yield %3")
            .arg(whenText(shift.start), unitsText(shift.tally.units), yieldText(shift.tally)),
        outcomesText(shift.tally)};
    const QString fields = shiftFieldsText(shift.fields);
    if (!fields.isEmpty())
        lines << fields;
    return lines.join(QLatin1Char('\n'));
}

QString endedShiftText(const update::ShiftSummary& shift) {
    QString text = QCoreApplication::translate("station/shift_words", "%1 to %2: %3, yield %4: %5")
                       .arg(whenText(shift.start), endText(shift), unitsText(shift.tally.units),
                            yieldText(shift.tally), outcomesText(shift.tally));
    const QString fields = shiftFieldsText(shift.fields);
    if (!fields.isEmpty())
        text += QStringLiteral("; ") + fields;
    return text;
}

QString newShiftText(const update::ShiftSummary& ended) {
    return QCoreApplication::translate(
               "station/shift_words",
               "Shift ended: %1, yield %2 (its summary is in the log). A new shift "
               "started at %3.")
        .arg(unitsText(ended.tally.units), yieldText(ended.tally),
             ended.end.toLocalTime().toString(QStringLiteral("HH:mm")));
}

QString shiftFieldProblemText(const update::ShiftFieldProblem& problem) {
    using Kind = update::ShiftFieldProblem::Kind;
    switch (problem.kind) {
    case Kind::None:
        break;
    case Kind::NotText:
        return QCoreApplication::translate("station/shift_words", "not valid text");
    case Kind::TooLong:
        return QCoreApplication::translate("station/shift_words", "longer than %1 characters")
            .arg(update::kLongestShiftField);
    case Kind::ControlCharacter:
        return QCoreApplication::translate("station/shift_words",
                                           "holds a control character (U+%1)")
            .arg(QString::number(problem.character, 16)
                     .toUpper()
                     .rightJustified(4, QLatin1Char('0')));
    }
    return {};
}

QString shiftNotRecordedText(const QString& path, const QString& reason) {
    return QCoreApplication::translate("station/shift_words",
                                       "The summary of the shift that ended is not in %1: %2.")
        .arg(path, reason);
}

} // namespace quelmar::station
