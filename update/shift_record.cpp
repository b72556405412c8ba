#include "update/shift_record.h"

#include "update/result_record.h"

#include <QJsonArray>

#include <cmath>

namespace quelmar::update {

namespace {

QString timeText(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

double roundedYield(const Tally& tally) {
    return std::round(yieldOf(tally) * 1000) / 1000;
}

QJsonObject outcomesOf(const Tally& t) {
    return {{outcomeWord(Outcome::Ok), t.ok},
            {outcomeWord(Outcome::UpToDate), t.upToDate},
            {outcomeWord(Outcome::Failed), t.failed},
            {outcomeWord(Outcome::KeepBlockMissing), t.keepBlockMissing},
            {outcomeWord(Outcome::NotBack), t.notBack},
            {outcomeWord(Outcome::NoAccess), t.noAccess},
            {outcomeWord(Outcome::Busy), t.busy}};
}

} // namespace

double yieldOf(const Tally& tally) {
    return tally.units > 0 ? static_cast<double>(tally.ok + tally.upToDate) / tally.units : 0;
}

QJsonObject shiftRecord(const ShiftSummary& shift, ShiftEnd why, const ResultsContext& context) {
    QJsonArray ports;
    for (const auto& [port, tally] : shift.ports)
        ports.append(QJsonObject{{QStringLiteral("port"), QString::fromStdString(port)},
                                 {QStringLiteral("units"), tally.units},
                                 {QStringLiteral("yield"), roundedYield(tally)}});
    QJsonObject record{{QStringLiteral("event"), QStringLiteral("shift")},
                       {QStringLiteral("time"), timeText(shift.end)},
                       {QStringLiteral("start"), timeText(shift.start)},
                       {QStringLiteral("end"), timeText(shift.end)},
                       {QStringLiteral("ended_by"), why == ShiftEnd::NewShift
                                                        ? QStringLiteral("new-shift")
                                                        : QStringLiteral("closed")},
                       {QStringLiteral("units"), shift.tally.units},
                       {QStringLiteral("yield"), roundedYield(shift.tally)},
                       {QStringLiteral("outcomes"), outcomesOf(shift.tally)},
                       {QStringLiteral("ports"), ports}};
    addShiftFields(record, shift.fields);
    record = withImage(std::move(record), context.image);
    record.insert(QStringLiteral("host"), context.host);
    record.insert(QStringLiteral("program"), context.program);
    return record;
}

} // namespace quelmar::update
