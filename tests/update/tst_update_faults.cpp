// How an update ends when the loader misbehaves, goes away or the window
// closes; one update at a time; DOWNLOAD's branches and the automatic start.
#include "core/port_lock.h"
#include "devicelink/trace.h"
#include "sequence/window_words.h"
#include "support/trace_file.h"
#include "update_rig.h"

#include <QFile>
#include <QTest>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using namespace quelmar::app;
using namespace quelmar::testing;

// `addColumn` and `QFETCH` need these enums as known meta types, and the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(quelmar::sim::Fault)
Q_DECLARE_METATYPE(quelmar::sim::Mode)

namespace {

const sim::Scenario kLoader{sim::Mode::Loader, sim::Fault::None};

// Returns a copy, so a test can hold the block as it was before an update and compare it
// afterwards.
Bytes keepBlockOf(const AppState& state) {
    return slice(state.FwBuf, kKeepBlock, kKeepBlock + kBlockSize);
}

// Counts the string requests for one index among all recorded exchanges; each comparison adds 0 or
// 1.
int stringRequests(const UpdateRig& rig, std::uint8_t index) {
    int count = 0;
    for (const auto& e : rig.sim->exchanges())
        count += e.kind == sim::Exchange::Kind::String && e.index == index;
    return count;
}

} // namespace

class UpdateFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void readFailureEndsUpdate_data();
    void readFailureEndsUpdate();
    void failureDetailGoesToTrace();
    void deviceReleasedDuringWait_data();
    void deviceReleasedDuringWait();
    void loaderVanishesDuringData();
    void deviceReleasedWhileOkShown_data();
    void deviceReleasedWhileOkShown();
    void nestedStartsSendNothing();
    void downloadOnOnlineLoader();
    void downloadWithoutDevice();
    void downloadOnReadyController_data();
    void downloadOnReadyController();
    void downloadIgnoredWhileBusyOrForeign();
    void controllerThatNeverRestarts();
    void automaticStart_data();
    void automaticStart();
};

void UpdateFaultsTest::readFailureEndsUpdate_data() {
    QTest::addColumn<sim::Fault>("fault");
    QTest::addColumn<int>("quietFromTick"); // from this wait on nothing more is answered
    QTest::addColumn<int>("reportsSent");

    // The keep-block READ goes unanswered: no ERASE, the device's bytes survive.
    QTest::newRow("keep block") << sim::Fault::Silent << 0 << 1;
    // The silence starts at the wait after the keep-block reads, the 12 erase waits and one more.
    // The last report counted is WRITE, so no data report may follow.
    QTest::newRow("echo poll") << sim::Fault::None << kKeepBlockReads + 12 + 1 << kWriteOutput + 1;
    // All data is out before the loader goes quiet. The one report beyond `kReportsBeforeVerify`
    // is the verify request that gets no answer.
    QTest::newRow("verify") << sim::Fault::None << kTicksToLastData << kReportsBeforeVerify + 1;
}

void UpdateFaultsTest::readFailureEndsUpdate() {
    QFETCH(sim::Fault, fault);
    QFETCH(int, quietFromTick);
    QFETCH(int, reportsSent);

    UpdateRig rig({sim::Mode::Loader, fault});
    const Bytes imageKeepBlock = keepBlockOf(rig.state);
    rig.view.downloadEnabled = true;
    rig.view.onTick = [&] {
        if (rig.view.ticks != quietFromTick)
            return;
        rig.sim->withModel([](sim::ControllerModel& m) {
            m.setFault(sim::Fault::Silent);
            while (m.takeInput()) {
            }
        });
    };

    rig.updater.runUpdate();

    QCOMPARE(rig.view.messages, QStringList{"ISP fail"});
    QCOMPARE(int(rig.outputs().size()), reportsSent);
    QVERIFY(!rig.view.online);
    QVERIFY(!rig.view.downloadEnabled);
    QVERIFY(rig.state.AutoStartIsp);
    QVERIFY(rig.state.LoaderOnline);
    QVERIFY(!rig.state.OperationRunning);
    if (reportsSent == 1) {
        QCOMPARE(keepBlockOf(rig.state), imageKeepBlock);
        // Nothing was erased: Label4 says so only after the box.
        QCOMPARE(rig.ownView.stages,
                 QStringList{"Update failed while reading the keep block, block 208 at 0x3A00. "
                             "Unplug and re-plug the controller to try again."});
    }
}

// The rig lives in an inner block, so it is gone before the trace is closed, and the trace is
// closed before the file is read. Read earlier, the text might not be complete.
void UpdateFaultsTest::failureDetailGoesToTrace() {
    TraceFile traceFile;
    QVERIFY(traceFile.opened);
    const QString path = traceFile.path;
    {
        UpdateRig rig({sim::Mode::Loader, sim::Fault::BadVerify});
        rig.updater.runUpdate();
        QCOMPARE(rig.view.messages, QStringList{"ISP fail"});
    }
    devicelink::trace::close();

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString trace = QString::fromLatin1(file.readAll());
    // The window shows the fixed text; the trace says where it went wrong.
    const auto id = [](std::uint16_t v) {
        // Pads to four upper-case digits: 0x1F becomes "001F".
        return QString::number(v, 16).rightJustified(4, '0').toUpper();
    };
    const QString expected = "FAIL " + id(AppState::LoaderVid) + ":" + id(sim::kLoaderProductId) +
                             " verify: block 117 at 0x2345: byte differs";
    QVERIFY2(trace.contains(expected), qPrintable(expected));
}

void UpdateFaultsTest::deviceReleasedDuringWait_data() {
    QTest::addColumn<bool>("closing"); // the window closes instead of an unplug
    QTest::addColumn<int>("atTick");

    QTest::newRow("unplug during erase") << false << 5;
    // With 2 keep-block waits, 12 erase waits and 1 after WRITE, wait 5 is the third erase wait
    // and wait 100 the 85th data wait.
    QTest::newRow("unplug during data") << false << 100;
    QTest::newRow("unplug during verify") << false << 300;
    QTest::newRow("close during erase") << true << 5;
    QTest::newRow("close during verify") << true << 300;
}

// The device is released from inside a wait, while `runUpdate` is still on the stack. The update
// must notice this as the wait returns and stop there.
void UpdateFaultsTest::deviceReleasedDuringWait() {
    QFETCH(bool, closing);
    QFETCH(int, atTick);

    UpdateRig rig(kLoader);
    std::size_t reportsAtRelease = 0;
    rig.view.onTick = [&] {
        if (rig.view.ticks != atTick)
            return;
        // The count at the moment of release. It has to be the same at the end, which proves that
        // no report went to the released device. The check for more than 0 shows that the hook did
        // run.
        reportsAtRelease = rig.outputs().size();
        if (closing)
            rig.closeWindow();
        else
            rig.unplugController();
    };

    rig.updater.runUpdate();

    QVERIFY(reportsAtRelease > 0);
    QCOMPARE(rig.outputs().size(), reportsAtRelease);
    // No further wait either: the wait in which the device went is the last.
    QCOMPARE(rig.view.ticks, atTick);
    // A closed window gets no verdict, while an unplugged device ends in the usual failure
    // message.
    QCOMPARE(rig.view.messages, closing ? QStringList{} : QStringList{"ISP fail"});
    QVERIFY(!rig.state.LoaderDev);
    QVERIFY(rig.state.AutoStartIsp);
    QVERIFY(!rig.state.OperationRunning);
    // The interval is 30 again even when the update breaks off in a phase that may have set
    // another one.
    QCOMPARE(rig.view.tickInterval, 30);
}

// Here the simulated loader itself goes away, after taking `kDataReportsBeforeVanish` data
// reports, so the update learns of it from a failed send and not from a hook.
void UpdateFaultsTest::loaderVanishesDuringData() {
    UpdateRig rig({sim::Mode::Loader, sim::Fault::UnplugWrite});

    rig.updater.runUpdate();

    QCOMPARE(rig.view.messages, QStringList{"ISP fail"});
    int taken = 0;
    rig.sim->withModel([&](sim::ControllerModel& m) { taken = m.dataReportsTaken(); });
    QCOMPARE(taken, sim::kDataReportsBeforeVanish);
    // Stopped at the first data report that did not go out: no verify, no RESET.
    QVERIFY(int(rig.outputs().size()) <= kFirstDataOutput + sim::kDataReportsBeforeVanish + 1);
    QVERIFY(rig.state.AutoStartIsp);
    // The loss is noticed through the event loop some time after `runUpdate` returns, hence the
    // polling, with up to 10 s for it.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.state.LoaderDev, 10000);
}

void UpdateFaultsTest::deviceReleasedWhileOkShown_data() {
    QTest::addColumn<bool>("closing");
    QTest::newRow("window closed") << true;
    QTest::newRow("unplugged") << false;
}

void UpdateFaultsTest::deviceReleasedWhileOkShown() {
    QFETCH(bool, closing);

    UpdateRig rig(kLoader);
    rig.view.onMessage = [&](const QString& text) {
        // The verdict comes after verify but before RESET. Releasing the device at this point
        // leaves exactly one report unsent, so the expected count is `kCompleteReports - 1`.
        if (text != "ISP OK")
            return;
        if (closing)
            rig.closeWindow();
        else
            rig.unplugController();
    };

    rig.updater.runUpdate();

    // The flash was verified: no second verdict, and no RESET to a released device.
    QCOMPARE(rig.view.messages, QStringList{"ISP OK"});
    QCOMPARE(int(rig.outputs().size()), kCompleteReports - 1);
    QVERIFY(!rig.state.OperationRunning);
}

// Waits and messages hand control back to the window, so a second start can arrive while an update
// is on the stack. Each way in is tried here: the update itself, DOWNLOAD and an enumeration.
void UpdateFaultsTest::nestedStartsSendNothing() {
    UpdateRig rig(kLoader);
    rig.view.onTick = [&] {
        const int tick = rig.view.ticks;
        // One wait each in erase, data and verify, as in the release test.
        if (tick != 5 && tick != 100 && tick != 300)
            return;
        rig.updater.runUpdate();
        rig.updater.startDownload();
        // An enumeration meeting the loader while an automatic start is pending.
        rig.state.AutoStartIsp = true;
        rig.deviceList->walkDevices();
    };
    // The operation still counts as running while its verdict is shown, so DOWNLOAD must do
    // nothing here too.
    rig.view.onMessage = [&](const QString&) {
        rig.updater.startDownload();
    };

    rig.updater.runUpdate();

    QCOMPARE(rig.view.messages, QStringList{"ISP OK"});
    // Exact counts of waits and reports: a nested run that got as far as one wait or one report
    // would raise them.
    QCOMPARE(rig.view.ticks, kCompleteTicks);
    QCOMPARE(int(rig.outputs().size()), kCompleteReports);
    QCOMPARE(slice(rig.flash(), kProgStart, kProgEnd),
             slice(rig.state.FwBuf, kProgStart, kProgEnd));
    QVERIFY(!rig.state.OperationRunning);
}

void UpdateFaultsTest::downloadOnOnlineLoader() {
    UpdateRig rig(kLoader);
    rig.view.online = false;
    bool onlineWhenUpdating = false;
    rig.view.onTick = [&] {
        // Overwritten at every wait, so the value checked is that of the last one. It stays false
        // if no wait took place.
        onlineWhenUpdating = rig.view.online;
    };

    rig.updater.startDownload();

    QVERIFY(onlineWhenUpdating);
    QCOMPARE(rig.view.messages, QStringList{"ISP OK"});
    QCOMPARE(int(rig.outputs().size()), kCompleteReports);
}

void UpdateFaultsTest::downloadWithoutDevice() {
    UpdateRig rig({sim::Mode::Absent, sim::Fault::None});
    // A marker text: if DOWNLOAD set any stage before finding no device, it would be lost.
    rig.view.stage = "unchanged";
    int enterRequests = 0;
    // Replaces the request for the loader with a counter, which must stay at 0 when there is no
    // device to ask.
    rig.updater.requestLoader = [&] {
        ++enterRequests;
    };

    rig.updater.startDownload();

    QCOMPARE(rig.view.messages, QStringList{"Please insert the correct device"});
    QCOMPARE(enterRequests, 0);
    QVERIFY(!rig.state.AutoStartIsp);
    QVERIFY(!rig.state.PendingRescan);
    QCOMPARE(rig.view.stage, QString("unchanged"));
    QCOMPARE(rig.view.progressPosition, 0);
}

void UpdateFaultsTest::downloadOnReadyController_data() {
    QTest::addColumn<int>("progressMax");
    QTest::addColumn<int>("expectedPosition");
    QTest::newRow("form's range") << 500 << 250;
    // The position is half the maximum, rounded down: 0x3DFF is 15871, and 15871 / 2 gives 7935.
    QTest::newRow("after an update") << 0x3DFF << 7935;
}

void UpdateFaultsTest::downloadOnReadyController() {
    QFETCH(int, progressMax);
    QFETCH(int, expectedPosition);

    // A controller that ignores the request stays put for the checks.
    UpdateRig rig({sim::Mode::Normal, sim::Fault::Stuck});
    QTRY_VERIFY_WITH_TIMEOUT(rig.state.DeviceReady, 10000);
    rig.view.progressMaximum = progressMax;

    rig.updater.startDownload();

    // The request to enter the loader is a string request for index 0xFE, and it must go out once
    // only.
    QCOMPARE(stringRequests(rig, 0xFE), 1);
    QVERIFY(!rig.state.DeviceReady);
    // Both flags stay set while the controller has yet to come back as a loader; the automatic
    // start is what then begins the update.
    QVERIFY(rig.state.AutoStartIsp);
    QVERIFY(rig.state.PendingRescan);
    QCOMPARE(rig.view.progressPosition, expectedPosition);
    QCOMPARE(rig.view.stage, QString("Entering ISP......"));
    QVERIFY(rig.view.messages.isEmpty());
}

void UpdateFaultsTest::downloadIgnoredWhileBusyOrForeign() {
    UpdateRig rig({sim::Mode::Normal, sim::Fault::Stuck});
    QTRY_VERIFY_WITH_TIMEOUT(rig.state.DeviceReady, 10000);

    // A dump or an update is running: nothing, not even a message.
    rig.state.OperationRunning = true;
    rig.updater.startDownload();
    // Cleared again, so that in the second attempt only the vendor ID can be what stops DOWNLOAD.
    rig.state.OperationRunning = false;
    // The claimed controller no longer matches the vendor-ID setting.
    rig.state.NormalVid = AppState::AltVid;
    rig.updater.startDownload();

    QCOMPARE(stringRequests(rig, 0xFE), 0);
    QVERIFY(rig.state.DeviceReady);
    QVERIFY(!rig.state.AutoStartIsp);
    QVERIFY(rig.view.messages.isEmpty());
}

// A controller that ignores the request to restart into its loader: once
// the loader wait is over Label4 says so and what to do, the bar is empty
// and the port's lock is let go. DOWNLOAD, enabled again by the
// controller's ready reports, asks once more; a loader that still comes is
// updated by itself.
void UpdateFaultsTest::controllerThatNeverRestarts() {
    using namespace std::chrono_literals;
    UpdateRig rig({sim::Mode::Normal, sim::Fault::Stuck});
    rig.updater.loaderWait = 300ms;
    QTRY_VERIFY_WITH_TIMEOUT(rig.state.DeviceReady, 10000);
    const std::string port = sim::SimBackend::portOf(0);

    rig.updater.startDownload();
    QCOMPARE(rig.view.stage, QString("Entering ISP......"));
    QVERIFY(!rig.view.downloadEnabled);
    QVERIFY(core::portLockHolder(port));

    QTRY_COMPARE_WITH_TIMEOUT(rig.view.stage, noLoaderStage(), 10000);
    QCOMPARE(rig.view.stage, QString("Controller did not restart into its loader: re-plug it, "
                                     "then press DOWNLOAD again"));
    QCOMPARE(rig.view.shownProgress(), rig.view.progressMinimum);
    QVERIFY(!core::portLockHolder(port));
    QVERIFY(rig.view.messages.isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(rig.view.downloadEnabled, 10000);
    rig.updater.startDownload();
    QCOMPARE(stringRequests(rig, kEnterLoaderStringIndex), 2);
    QCOMPARE(rig.view.stage, QString("Entering ISP......"));
    QVERIFY(core::portLockHolder(port));
    QTRY_COMPARE_WITH_TIMEOUT(rig.view.stage, noLoaderStage(), 10000);

    // Late after all: re-plugged in loader mode, it is updated.
    rig.sim->withModel([](sim::ControllerModel& m) { m.setFault(sim::Fault::None); });
    rig.sim->plug(sim::Mode::Loader);
    QTRY_COMPARE_WITH_TIMEOUT(rig.view.messages, QStringList{"ISP OK"}, 10000);
}

void UpdateFaultsTest::automaticStart_data() {
    QTest::addColumn<sim::Mode>("startMode");
    QTest::newRow("DOWNLOAD on a ready controller") << sim::Mode::Normal;
    QTest::newRow("loader present at start") << sim::Mode::Loader;
}

void UpdateFaultsTest::automaticStart() {
    QFETCH(sim::Mode, startMode);

    // With `autoStart` on, a loader that is present from the start needs no call from the test.
    // The normal controller needs DOWNLOAD first.
    UpdateRig rig({startMode, sim::Fault::None}, nullptr, /*autoStart=*/true);
    if (startMode == sim::Mode::Normal) {
        QTRY_VERIFY_WITH_TIMEOUT(rig.state.DeviceReady, 10000);
        rig.updater.startDownload();
    }

    QTRY_COMPARE_WITH_TIMEOUT(rig.view.messages, QStringList{"ISP OK"}, 10000);
    // After RESET the device returns as a normal controller and is claimed again. Only then can
    // its version be compared with that of the image.
    QTRY_VERIFY_WITH_TIMEOUT(rig.state.NormalDev != nullptr, 10000);
    QCOMPARE(rig.view.deviceVersion, rig.view.firmwareVersion);
    QCOMPARE(slice(rig.flash(), kProgStart, kProgEnd),
             slice(rig.state.FwBuf, kProgStart, kProgEnd));
}

QTEST_GUILESS_MAIN(UpdateFaultsTest)
#include "tst_update_faults.moc"
