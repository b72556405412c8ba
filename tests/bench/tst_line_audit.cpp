// The line soak's audit against records made up for each case: what it
// counts as a mismatch fails it, and what a line does right passes.
#include "core/firmware_layout.h"
#include "line_audit.h"
#include "simulator/controller_model.h"
#include "update/keep_block_journal.h"
#include "update/result_record.h"

#include <QJsonObject>
#include <QStringList>
#include <QTest>

#include <algorithm>

using namespace quelmar;

namespace {

sim::LineEvent arrival(int number, sim::Fault fault, bool refuses = false) {
    sim::LineEvent e;
    e.port = "0-1";
    e.unit.number = number;
    e.unit.fault = fault;
    e.unit.refusesOpen = refuses;
    e.serial = sim::serialNumber(number);
    return e;
}

// A failure after ERASE, its record carrying the keep block of unit `bytesOf`.
QJsonObject failedAfterErase(int number, const QString& phase, int bytesOf) {
    update::JournalEntry saved;
    saved.vendorId = 0x3A52;
    saved.productId = 0xB115;
    saved.serial = sim::serialNumber(number);
    const sim::Flash flash = sim::factoryFlash(bytesOf);
    std::copy_n(flash.begin() + kKeepBlock, kBlockSize, saved.bytes.begin());
    return {{"serial", QString::fromStdString(sim::serialNumber(number))},
            {"result", "failed"},
            {"phase", phase},
            {"journal_entry", "/state/keep-block-0-1"},
            {"keep_block", update::keepBlockRecord(saved)}};
}

QJsonObject plain(int number, const QString& result, const QString& phase = {}) {
    QJsonObject r{{"serial", QString::fromStdString(sim::serialNumber(number))},
                  {"result", result}};
    if (!phase.isEmpty())
        r.insert("phase", phase);
    return r;
}

} // namespace

class TestLineAudit : public QObject {
    Q_OBJECT
private slots:
    void cases_data();
    void cases();
};

void TestLineAudit::cases_data() {
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<int>("fault"); // 0 none, 1 bad-verify, 2 unplug-write, 3 refused
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QStringList>("counted"); // the counts that are 1

    QTest::newRow("healthy ok") << plain(1, "ok") << 0 << true << QStringList{"healthyOk"};
    QTest::newRow("healthy failed")
        << plain(1, "failed", "restart") << 0 << false << QStringList{"healthyFailed"};
    QTest::newRow("healthy not back")
        << plain(1, "not-back") << 0 << false << QStringList{"healthyFailed"};
    QTest::newRow("bad verify as such")
        << failedAfterErase(1, "verify", 1) << 1 << true << QStringList{"faultAsGiven"};
    QTest::newRow("bad verify reported ok")
        << plain(1, "ok") << 1 << false << QStringList{"faultOk"};
    QTest::newRow("unplug-write as such")
        << failedAfterErase(1, "write", 1) << 2 << true << QStringList{"faultAsGiven"};
    QTest::newRow("unplug-write, another's bytes") << failedAfterErase(1, "write", 2) << 2 << false
                                                   << QStringList{"faultAsGiven", "bytesMissing"};
    QTest::newRow("unplug-write, no bytes")
        << plain(1, "failed", "write") << 2 << false << QStringList{"faultAsGiven", "bytesMissing"};
    QTest::newRow("refused as such")
        << plain(1, "no-access") << 3 << true << QStringList{"faultAsGiven"};
    QTest::newRow("refused, failed otherwise")
        << plain(1, "failed", "restart") << 3 << true << QStringList{"faultOtherwise"};
    QTest::newRow("never plugged in")
        << plain(7, "ok") << 0 << false << QStringList{"withoutRecord"};
}

void TestLineAudit::cases() {
    QFETCH(QJsonObject, record);
    QFETCH(int, fault);
    QFETCH(bool, passed);
    QFETCH(QStringList, counted);
    const sim::Fault faults[] = {sim::Fault::None, sim::Fault::BadVerify, sim::Fault::UnplugWrite,
                                 sim::Fault::None};
    const sim::LineEvent e = arrival(1, faults[fault], fault == 3);
    const bench::LineAudit a = bench::auditLine({record}, {{e.serial, e}});
    QCOMPARE(a.passed(), passed);
    QCOMPARE(a.results, 1);
    const std::map<QString, int> counts{{"healthyOk", a.healthyOk},
                                        {"healthyFailed", a.healthyFailed},
                                        {"faultAsGiven", a.faultAsGiven},
                                        {"faultOtherwise", a.faultOtherwise},
                                        {"faultOk", a.faultOk},
                                        {"bytesMissing", a.bytesMissing},
                                        {"withoutRecord", a.withoutRecord}};
    for (const auto& [name, n] : counts)
        QCOMPARE(n, counted.contains(name) ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestLineAudit)
#include "tst_line_audit.moc"
