// A loader that drops off at any step and comes back, one slow to echo WRITE,
// one that comes back while the "ISP fail" box is open, and a controller that
// never returns after RESET. Each must end in a clear outcome, and the update
// after the comeback must be verified and carry the device's own keep block.
#include "core/timing.h"
#include "devicelink/trace.h"
#include "support/state_home.h"
#include "support/trace_file.h"
#include "update/keep_block_journal.h"
#include "update_rig.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTest>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using namespace quelmar::app;
using namespace quelmar::testing;
using namespace std::chrono_literals;

namespace {

const sim::Scenario kLoader{sim::Mode::Loader, sim::Fault::None};

// Outputs of an update, counted from 1.
constexpr int kKeepRead = 1;
constexpr int kErase = kEraseOutput + 1;
constexpr int kWrite = kWriteOutput + 1;
constexpr int dataOutput(int block) {
    return kFirstDataOutput + 1 + block;
}
constexpr int verifyOutput(int block) {
    return kReportsBeforeVerify + 1 + block;
}
constexpr int kReset = verifyOutput(static_cast<int>(kProgBlocks));

Bytes factoryKeepBlock() {
    return slice(sim::factoryFlash(), kKeepBlock, kKeepBlock + kBlockSize);
}

// Trace lines that use a device after its RELEASE and before a new CLAIM of
// the same IDs, and transfers the device layer refused; empty when none.
QStringList usesAfterRelease(const QStringList& lines) {
    QStringList found;
    QSet<QString> released;
    for (const QString& line : lines) {
        const QStringList f = line.split(' ');
        if (f.size() < 3)
            continue;
        const QString& kind = f[1];
        const QString& id = f[2];
        if (kind == "RELEASE")
            released.insert(id);
        else if (kind == "CLAIM")
            released.remove(id);
        else if ((kind == "OUT" || kind == "STR") && released.contains(id))
            found << line;
        if (kind == "FAIL" && line.contains("refused: device released"))
            found << line;
    }
    return found;
}

} // namespace

class UpdateRecoveryTest : public QObject {
    Q_OBJECT
private slots:
    void dropOffAndBack_data();
    void dropOffAndBack();
    void echoWindow_data();
    void echoWindow();
    void backDuringFailBox();
    void restartWatch_data();
    void restartWatch();
};

void UpdateRecoveryTest::dropOffAndBack_data() {
    QTest::addColumn<int>("dropAtOutput");
    QTest::newRow("keep-block READ") << kKeepRead;
    QTest::newRow("second keep-block READ") << kKeepRead + 1;
    QTest::newRow("ERASE") << kErase;
    QTest::newRow("WRITE") << kWrite;
    for (int block : {0, 207, 208, 209, 223}) {
        QTest::addRow("data block %d", block) << dataOutput(block);
        QTest::addRow("verify block %d", block) << verifyOutput(block);
    }
    QTest::newRow("RESET") << kReset;
}

// The loader takes report N, drops off the bus and comes back in loader mode.
void UpdateRecoveryTest::dropOffAndBack() {
    QFETCH(int, dropAtOutput);
    ScopedStateHome home;
    TraceFile trace;
    UpdateRig rig(kLoader);
    rig.sim->withModel([&](sim::ControllerModel& m) { m.setDropOff(dropAtOutput, true); });

    rig.updater.runUpdate();

    // A clear outcome at once: "ISP fail" with the device left alone, or for
    // a drop at RESET the verified "ISP OK".
    const QString first = dropAtOutput == kReset ? "ISP OK" : "ISP fail";
    QCOMPARE(rig.view.messages, QStringList{first});
    QVERIFY(!rig.state.OperationRunning);
    QVERIFY(int(rig.outputs().size()) <= dropAtOutput + 1);

    // Back in loader mode, it is updated by itself, verified, with its own
    // keep block.
    QTRY_COMPARE_WITH_TIMEOUT(rig.view.messages, QStringList({first, "ISP OK"}), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.state.OperationRunning, 5000);
    QCOMPARE(slice(rig.flash(), kKeepBlock, kKeepBlock + kBlockSize), factoryKeepBlock());
    QCOMPARE(slice(rig.flash(), kProgStart, kProgEnd),
             slice(rig.state.FwBuf, kProgStart, kProgEnd));
    const QStringList misuse = usesAfterRelease(trace.lines());
    QVERIFY2(misuse.isEmpty(), qPrintable(misuse.join('\n')));
    QVERIFY(!KeepBlockJournal().find("0-1"));
}

void UpdateRecoveryTest::echoWindow_data() {
    QTest::addColumn<int>("echoDelayMs");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("echo after 3 s") << 3000 << "ISP OK";
    QTest::newRow("silent for 6 s") << 6000 << "ISP fail";
}

void UpdateRecoveryTest::echoWindow() {
    QFETCH(int, echoDelayMs);
    QFETCH(QString, verdict);
    ScopedStateHome home;
    TraceFile trace;
    sim::SimTiming timing = fastSimTiming();
    timing.echoDelay = std::chrono::milliseconds(echoDelayMs);
    UpdateRig rig(kLoader, nullptr, false, timing);

    QElapsedTimer clock;
    clock.start();
    rig.updater.runUpdate();

    QCOMPARE(rig.view.messages, QStringList{verdict});
    const QStringList lines = trace.lines();
    if (verdict == "ISP OK") {
        QCOMPARE(int(rig.outputs().size()), kCompleteReports);
        // Waiting is no failure: no FAIL line at all.
        QCOMPARE(lines.filter(" FAIL ").size(), 0);
    } else {
        // Given up after the window, with the flash erased but nothing sent.
        QCOMPARE(int(rig.outputs().size()), kWriteOutput + 1);
        QVERIFY(clock.elapsed() >= 5000);
        QCOMPARE(lines.filter(" FAIL ").size(), 1);
        QVERIFY(lines.filter(" FAIL ").front().endsWith(
            " FAIL 3A52:B115 echo at 0x0600: no echo within 5 s of WRITE"));
    }
}

// The update was not started by a walk; the loader drops off mid-write and is
// claimed again while "ISP fail" is open. It starts once the box has closed,
// not inside it, and writes the journal's bytes.
void UpdateRecoveryTest::backDuringFailBox() {
    ScopedStateHome home;
    TraceFile trace;
    UpdateRig rig(kLoader);
    rig.sim->withModel([](sim::ControllerModel& m) { m.setDropOff(dataOutput(100), true); });
    bool claimedDuringBox = false;
    int reportsWhenBoxClosed = -1;
    rig.view.onMessage = [&](const QString& text) {
        if (text != "ISP fail")
            return;
        // The loader comes back and is claimed while the box is open; its
        // start waits.
        QTRY_VERIFY_WITH_TIMEOUT(rig.state.PendingAutoStart, 10000);
        claimedDuringBox = rig.state.LoaderDev && !rig.state.LoaderDev->isGone();
        QTest::qWait(100);
        reportsWhenBoxClosed = int(rig.outputs().size());
    };

    rig.updater.runUpdate();

    QVERIFY(claimedDuringBox);
    // Nothing went to the new loader while the box was open.
    QCOMPARE(int(rig.outputs().size()), reportsWhenBoxClosed);
    QTRY_COMPARE_WITH_TIMEOUT(rig.view.messages, QStringList({"ISP fail", "ISP OK"}), 20000);
    QVERIFY(!rig.state.PendingAutoStart);
    QCOMPARE(slice(rig.flash(), kKeepBlock, kKeepBlock + kBlockSize), factoryKeepBlock());
    QCOMPARE(trace.lines().filter(" NOTE 3A52:B115 Keep block restored from journal").size(), 1);
}

void UpdateRecoveryTest::restartWatch_data() {
    QTest::addColumn<sim::Fault>("fault");
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("comes back") << sim::Fault::None << true;
    QTest::newRow("never comes back") << sim::Fault::NoReturn << false;
}

void UpdateRecoveryTest::restartWatch() {
    QFETCH(sim::Fault, fault);
    QFETCH(bool, comesBack);
    ScopedStateHome home;
    UpdateRig rig({sim::Mode::Loader, fault});

    rig.updater.runUpdate();
    QCOMPARE(rig.view.messages, QStringList{"ISP OK"});
    QCOMPARE(int(rig.outputs().size()), kCompleteReports);

    const QString notBack = "Controller did not restart: re-plug it";
    if (comesBack) {
        QTRY_VERIFY_WITH_TIMEOUT(rig.state.NormalDev, 10000);
        QTest::qWait(int(timing::kRestartWait.count()) + 1000);
        QVERIFY(!rig.ownView.stages.contains(notBack));
    } else {
        // A timer, not a blocking wait: the loop keeps running meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(rig.view.stage, notBack,
                                  int(timing::kRestartWait.count()) + 20000);
        QVERIFY(!rig.state.NormalDev);
        QCOMPARE(rig.view.messages, QStringList{"ISP OK"});
    }
}

QTEST_GUILESS_MAIN(UpdateRecoveryTest)
#include "tst_update_recovery.moc"
