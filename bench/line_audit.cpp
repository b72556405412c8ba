#include "line_audit.h"

#include "core/firmware_layout.h"
#include "simulator/controller_model.h"
#include "update/result_record.h"

#include <QFile>
#include <QJsonValue>

#include <algorithm>
#include <cstdio>
#include <set>

namespace quelmar::bench {

namespace {

// How the fault shows in a result: the outcome and the phase it failed in.
bool reportedAsGiven(const sim::LineUnit& unit, const QString& result, const QString& phase) {
    if (unit.refusesOpen)
        return result == QLatin1String("no-access");
    if (unit.fault == sim::Fault::BadVerify)
        return result == QLatin1String("failed") && phase == QLatin1String("verify");
    if (unit.fault == sim::Fault::UnplugWrite)
        return result == QLatin1String("failed") &&
               (phase == QLatin1String("write") || phase == QLatin1String("data"));
    return false;
}

bool failedAfterErase(const QJsonObject& record) {
    static const std::set<QString> kAfterErase{QStringLiteral("erase"), QStringLiteral("write"),
                                               QStringLiteral("echo"), QStringLiteral("data"),
                                               QStringLiteral("verify")};
    return record.value(QStringLiteral("result")).toString() == QLatin1String("failed") &&
           (kAfterErase.count(record.value(QStringLiteral("phase")).toString()) > 0 ||
            record.contains(QStringLiteral("journal_entry")));
}

// The keep block the simulator gave controller `number`.
bool holdsOwnBytes(const QJsonObject& record, int number) {
    const auto saved = update::keepBlockOfRecord(record.value(QStringLiteral("keep_block")));
    if (!saved)
        return false;
    const sim::Flash flash = sim::factoryFlash(number);
    return std::equal(saved->bytes.begin(), saved->bytes.end(), flash.begin() + kKeepBlock);
}

} // namespace

std::map<std::string, sim::LineEvent> lineArrivals(const std::vector<QString>& paths) {
    std::map<std::string, sim::LineEvent> arrivals;
    for (const QString& path : paths) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            const QByteArray line = f.readLine();
            if (!line.contains(" SIM "))
                continue;
            const auto event = sim::parseLineEvent(line.trimmed().toStdString());
            if (event && event->kind == sim::LineEventKind::Arrive)
                arrivals[event->serial] = *event;
        }
    }
    return arrivals;
}

LineAudit auditLine(const std::vector<QJsonObject>& records,
                    const std::map<std::string, sim::LineEvent>& arrivals) {
    LineAudit a;
    a.unitsPlugged = static_cast<int>(arrivals.size());
    std::set<std::string> seen;
    for (const QJsonObject& record : records) {
        ++a.results;
        const std::string serial = record.value(QStringLiteral("serial")).toString().toStdString();
        const auto it = arrivals.find(serial);
        if (it == arrivals.end()) {
            ++a.withoutRecord;
            continue;
        }
        if (!seen.insert(serial).second)
            ++a.twice;
        const sim::LineUnit& unit = it->second.unit;
        const QString result = record.value(QStringLiteral("result")).toString();
        const QString phase = record.value(QStringLiteral("phase")).toString();
        const bool ok = result == QLatin1String("ok") || result == QLatin1String("up-to-date");
        if (unit.fault == sim::Fault::None && !unit.refusesOpen) {
            ++a.healthy;
            ++(ok ? a.healthyOk : a.healthyFailed);
        } else {
            ++a.givenFault;
            if (ok)
                ++a.faultOk;
            else
                ++(reportedAsGiven(unit, result, phase) ? a.faultAsGiven : a.faultOtherwise);
        }
        if (failedAfterErase(record)) {
            ++a.afterErase;
            ++(holdsOwnBytes(record, unit.number) ? a.bytesKept : a.bytesMissing);
        }
    }
    return a;
}

void printLineAudit(const LineAudit& a) {
    std::printf("  audit against the simulator's record (%d controllers plugged in): %s\n",
                a.unitsPlugged, a.passed() ? "PASS" : "FAIL");
    std::printf("    %d results; %d of a serial number never plugged in, %d a second one for "
                "its controller\n",
                a.results, a.withoutRecord, a.twice);
    std::printf("    given no fault: %d, reported ok %d, reported failed %d\n", a.healthy,
                a.healthyOk, a.healthyFailed);
    std::printf("    given a fault: %d, reported as that fault %d, failed otherwise %d, "
                "reported ok %d\n",
                a.givenFault, a.faultAsGiven, a.faultOtherwise, a.faultOk);
    std::printf("    failed after ERASE: %d, its own bytes in the record %d, without them %d\n",
                a.afterErase, a.bytesKept, a.bytesMissing);
}

} // namespace quelmar::bench
