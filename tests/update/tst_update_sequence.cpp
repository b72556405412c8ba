// A complete update against the simulated loader: the reports it sends, what
// ends up in the flash, the window on the way, the echo poll and the verify.
#include "app/tick_wait.h"
#include "core/port_lock.h"
#include "update/controller_identity.h"
#include "update_rig.h"

#include <unistd.h>

#include <QTest>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using namespace quelmar::app;
using namespace quelmar::testing;

Q_DECLARE_METATYPE(quelmar::sim::Fault)

namespace {

const sim::Scenario kLoader{sim::Mode::Loader, sim::Fault::None};

Bytes padded(Bytes head, std::uint8_t last = 0x00) {
    head.resize(kReportLen - 1, 0x00);
    head.push_back(last);
    return head;
}

// Waits on the real Timer1: 30 ms ticks, 50 ms while erasing.
class PacedWindowView : public RecordingWindowView {
public:
    PacedWindowView() : wait(tickDone) {
        pumpEvents = false;
        QObject::connect(&wait.Timer1(), &QTimer::timeout, &wait, &TickWait::Timer1Timer);
    }
    bool tickDone = false;
    TickWait wait;

    void setTickInterval(int ms) override {
        RecordingWindowView::setTickInterval(ms);
        wait.Timer1().setInterval(ms);
    }
    void waitTick() override {
        RecordingWindowView::waitTick();
        wait.WaitTick();
    }
};

} // namespace

class UpdateSequenceTest : public QObject {
    Q_OBJECT
private slots:
    void reportStream();
    void flashTakesImageAndKeepsDeviceBlock();
    void secondUpdateCarriesLastDataByte();
    void progressAndStages();
    void echoPollWithoutEcho();
    void verifyMismatch_data();
    void verifyMismatch();
    void realPacing();
    void portHeldElsewhereLeavesTheLoaderAlone();
};

void UpdateSequenceTest::reportStream() {
    UpdateRig rig(kLoader);
    QVERIFY(rig.state.LoaderDev);
    QVERIFY(rig.state.LoaderOnline);
    std::size_t reportsWhenOkShown = 0;
    rig.view.onMessage = [&](const QString& text) {
        if (text == "ISP OK")
            reportsWhenOkShown = rig.outputs().size();
    };

    rig.updater.runUpdate();

    QCOMPARE(rig.view.messages, QStringList{"ISP OK"});
    const auto out = rig.outputs();
    QCOMPARE(int(out.size()), kCompleteReports);
    // RESET only once the box was closed.
    QCOMPARE(int(reportsWhenOkShown), kCompleteReports - 1);

    // First run: nothing carried over yet.
    for (int read = 0; read < kKeepBlockReads; ++read)
        QCOMPARE(out[read], padded({0x00, 0x33, 0xCC, 0x55, 0x03, 0x3A, 0x00, 0x00, 0x40}));
    QCOMPARE(out[kEraseOutput], padded({0x00, 0x33, 0xCC, 0x55, 0x01, 0x06, 0x3D, 0x00, 0x40}));
    QCOMPARE(out[kWriteOutput], padded({0x00, 0x33, 0xCC, 0x55, 0x02, 0x06, 0x00, 0x37, 0xFF}));
    const auto& fw = rig.state.FwBuf;
    for (std::size_t k = 0; k < kProgBlocks; ++k) {
        const Bytes& data = out[kFirstDataOutput + k];
        QCOMPARE(data[0], std::uint8_t{0x00});
        const std::size_t at = kProgStart + k * kBlockSize;
        QCOMPARE(slice(data, 1, kReportLen), slice(fw, at, at + kBlockSize));
    }

    // The verify READs and the RESET carry bytes 9..64 of the last data report.
    const Bytes carried = slice(fw, kProgEnd - 56, kProgEnd);
    const Bytes& firstRead = out[kReportsBeforeVerify];
    const Bytes& lastRead = out[kCompleteReports - 2];
    const Bytes& reset = out[kCompleteReports - 1];
    QCOMPARE(slice(firstRead, 0, 9), (Bytes{0x00, 0x33, 0xCC, 0x55, 0x03, 0x06, 0x00, 0x00, 0x40}));
    QCOMPARE(slice(lastRead, 0, 9), (Bytes{0x00, 0x33, 0xCC, 0x55, 0x03, 0x3D, 0xC0, 0x00, 0x40}));
    QCOMPARE(slice(reset, 0, 9), (Bytes{0x00, 0x33, 0xCC, 0x55, 0x04, 0x3E, 0x00, 0x00, 0x40}));
    for (const Bytes* report : {&firstRead, &lastRead, &reset})
        QCOMPARE(slice(*report, 9, kReportLen), carried);

    // Pacing: 12 erase waits at 50 ms, every other at 30 ms, and 30 ms after.
    QCOMPARE(rig.view.ticks, kCompleteTicks);
    for (int i = 0; i < rig.view.tickIntervals.size(); ++i) {
        const bool eraseWait = i >= kEraseOutput && i < kEraseOutput + 12;
        QCOMPARE(rig.view.tickIntervals[i], eraseWait ? 50 : 30);
    }
    QCOMPARE(rig.view.tickInterval, 30);

    QCOMPARE(rig.state.XferAddr, 0x3E00);
    QCOMPARE(rig.state.XferLast, 0x37FF);
    QVERIFY(!rig.state.LoaderOnline);
    QVERIFY(!rig.state.OperationRunning);
}

void UpdateSequenceTest::flashTakesImageAndKeepsDeviceBlock() {
    UpdateRig rig(kLoader);
    const sim::Flash before = rig.flash();
    const Bytes deviceBlock = slice(before, kKeepBlock, kKeepBlock + kBlockSize);
    QVERIFY(slice(rig.state.FwBuf, kKeepBlock, kKeepBlock + kBlockSize) != deviceBlock);

    rig.updater.runUpdate();
    QCOMPARE(rig.view.messages, QStringList{"ISP OK"});

    // The data report of the keep block carried the device's bytes.
    constexpr std::size_t keepIndex = (kKeepBlock - kProgStart) / kBlockSize;
    QCOMPARE(slice(rig.outputs()[kFirstDataOutput + keepIndex], 1, kReportLen), deviceBlock);
    QCOMPARE(slice(rig.state.FwBuf, kKeepBlock, kKeepBlock + kBlockSize), deviceBlock);

    const sim::Flash after = rig.flash();
    QCOMPARE(slice(after, kKeepBlock, kKeepBlock + kBlockSize), deviceBlock);
    QCOMPARE(slice(after, kProgStart, kProgEnd), slice(rig.state.FwBuf, kProgStart, kProgEnd));
    // The loader's own memory is not touched.
    QCOMPARE(slice(after, 0, kProgStart), slice(before, 0, kProgStart));

    // After RESET the controller comes back in normal mode with the image's version.
    QTRY_VERIFY_WITH_TIMEOUT(rig.state.NormalDev != nullptr, 10000);
    QCOMPARE(rig.view.deviceVersion, rig.view.firmwareVersion);
}

void UpdateSequenceTest::secondUpdateCarriesLastDataByte() {
    UpdateRig rig(kLoader);
    rig.updater.runUpdate();
    QCOMPARE(rig.view.messages, QStringList{"ISP OK"});

    QTRY_VERIFY_WITH_TIMEOUT(rig.state.NormalDev != nullptr, 10000);
    // The simulator's own notice rescans. A forced rescan here would race it:
    // on a slow machine the notice is handled inside the unplug handler's
    // message pump, the loader is claimed there and then released by that
    // handler, and the next walk starts an update by itself.
    rig.sim->plug(sim::Mode::Loader);
    QTRY_VERIFY_WITH_TIMEOUT(rig.state.LoaderDev != nullptr, 10000);
    rig.sim->clearExchanges();

    rig.updater.runUpdate();
    QCOMPARE(rig.view.messages, (QStringList{"ISP OK", "ISP OK"}));
    // Byte 64 still holds the last byte of the previous run's last data report.
    const std::uint8_t lastDataByte = rig.state.FwBuf[kProgEnd - 1];
    const auto out = rig.outputs();
    for (int read = 0; read < kKeepBlockReads; ++read)
        QCOMPARE(out[read],
                 padded({0x00, 0x33, 0xCC, 0x55, 0x03, 0x3A, 0x00, 0x00, 0x40}, lastDataByte));
    QCOMPARE(out[kEraseOutput],
             padded({0x00, 0x33, 0xCC, 0x55, 0x01, 0x06, 0x3D, 0x00, 0x40}, lastDataByte));
}

void UpdateSequenceTest::progressAndStages() {
    UpdateRig rig(kLoader);
    rig.updater.runUpdate();

    QList<int> expected{0x0600, 0x0600}; // erase, write
    for (int k = 1; k <= int(kProgBlocks); ++k)
        expected.append(0x0600 + 64 * k + 1);
    expected.append(0x0600); // verify
    for (int k = 1; k <= int(kProgBlocks); ++k)
        expected.append(0x0600 + 64 * k);

    QCOMPARE(rig.ownView.positions, expected);
    QCOMPARE(rig.ownView.stages, (QStringList{"Erasing......", "Write...", "Verify..."}));
    QCOMPARE(rig.view.progressMinimum, 0x0600);
    QCOMPARE(rig.view.progressMaximum, 0x3DFF);
    QCOMPARE(rig.view.shownProgress(), 0x3DFF);
}

void UpdateSequenceTest::echoPollWithoutEcho() {
    UpdateRig rig({sim::Mode::Loader, sim::Fault::NoEcho});
    int waitsAfterWrite = 0; // waits while WRITE was the last report sent
    rig.view.onTick = [&] {
        if (rig.outputs().size() == kWriteOutput + 1)
            ++waitsAfterWrite;
    };

    rig.updater.runUpdate();

    // The WRITE's own wait, then one after each of the 100 other reports;
    // every one of them was read, or a verify reply would have been one.
    QCOMPARE(waitsAfterWrite, 1 + 100);
    QCOMPARE(rig.view.ticks, kCompleteTicks + 100);
    QCOMPARE(int(rig.outputs().size()), kCompleteReports);
    QCOMPARE(rig.view.messages, QStringList{"ISP OK"});
}

void UpdateSequenceTest::verifyMismatch_data() {
    QTest::addColumn<sim::Fault>("fault");
    QTest::addColumn<int>("flipAddress"); // -1: none
    QTest::addColumn<int>("failingBlock");
    QTest::addColumn<int>("verifyReads");

    QTest::newRow("first byte") << sim::Fault::None << 0x0600 << 0x0600 << 1;
    QTest::newRow("last byte") << sim::Fault::None << 0x3DFF << 0x3DC0 << int(kProgBlocks);
    QTest::newRow("weak cell") << sim::Fault::BadVerify << -1 << int(sim::kWeakCell & ~0x3F)
                               << int((sim::kWeakCell - kProgStart) / kBlockSize) + 1;
}

void UpdateSequenceTest::verifyMismatch() {
    QFETCH(sim::Fault, fault);
    QFETCH(int, flipAddress);
    QFETCH(int, failingBlock);
    QFETCH(int, verifyReads);

    UpdateRig rig({sim::Mode::Loader, fault});
    rig.view.downloadEnabled = true;
    rig.view.onTick = [&] {
        // After the last data report, before the first verify READ.
        if (rig.view.ticks == kTicksToLastData && flipAddress >= 0)
            rig.sim->withModel([&](sim::ControllerModel& m) { m.flash()[flipAddress] ^= 0xFF; });
    };

    rig.updater.runUpdate();

    QCOMPARE(rig.view.messages, QStringList{"ISP fail"});
    const auto out = rig.outputs();
    QCOMPARE(int(out.size()), kReportsBeforeVerify + verifyReads);
    QCOMPARE(slice(out.back(), 4, 7),
             (Bytes{kCmdRead, std::uint8_t(failingBlock >> 8), std::uint8_t(failingBlock)}));
    QCOMPARE(rig.state.XferAddr, failingBlock);
    // After the box, Label4 says where it failed and what to do next.
    const QStringList& stages = rig.ownView.stages;
    QCOMPARE(stages.value(stages.size() - 2), QString("Verify..."));
    QVERIFY2(stages.last().startsWith("Update failed while verifying, block "),
             qPrintable(stages.last()));
    QVERIFY2(stages.last().endsWith(
                 "Its keep block is saved: unplug and re-plug the controller to update it again."),
             qPrintable(stages.last()));
    QVERIFY(!rig.view.online);
    QVERIFY(!rig.view.downloadEnabled);
    QVERIFY(rig.state.AutoStartIsp);
    QVERIFY(rig.state.LoaderOnline);
    QVERIFY(!rig.state.OperationRunning);
}

// Another program (this test process, for the window's) holds the loader's
// port: nothing is sent, no verdict box, Label4 names the holder. Once it is
// let go the update runs, and its own lock goes with the verdict.
void UpdateSequenceTest::portHeldElsewhereLeavesTheLoaderAlone() {
    UpdateRig rig(kLoader);
    QVERIFY(rig.state.LoaderDev);
    const std::string port = update::portOf(*rig.state.LoaderDev);
    core::PortLockAttempt other = core::takePortLock(port, "quelmar-d115-cli");
    QCOMPARE(other.state, core::PortLockState::Taken);

    rig.updater.runUpdate();
    QVERIFY(rig.outputs().empty());
    QVERIFY(rig.view.messages.isEmpty());
    QCOMPARE(rig.view.stage,
             QStringLiteral("Busy: quelmar-d115-cli (pid %1) is updating this controller")
                 .arg(::getpid()));

    other.lock.release();
    rig.updater.runUpdate();
    QCOMPARE(rig.view.messages, QStringList{"ISP OK"});
    QVERIFY(!core::portLockHolder(port));
}

void UpdateSequenceTest::realPacing() {
    PacedWindowView paced;
    UpdateRig rig(kLoader, &paced);

    rig.updater.runUpdate();

    QCOMPARE(paced.messages, QStringList{"ISP OK"});
    QCOMPARE(paced.ticks, kCompleteTicks);
    QCOMPARE(paced.tickIntervals.count(50), 12);
    QCOMPARE(paced.wait.Timer1().interval(), 30);
    QVERIFY(!paced.wait.Timer1().isActive());
    QCOMPARE(slice(rig.flash(), kProgStart, kProgEnd),
             slice(rig.state.FwBuf, kProgStart, kProgEnd));
}

QTEST_GUILESS_MAIN(UpdateSequenceTest)
#include "tst_update_sequence.moc"
