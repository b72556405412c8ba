// Discovery against the simulated controller: coming online, the restart into
// the loader, the automatic start and its cancelling walk.
#include "discovery_rig.h"
#include "simulator/sim_backend.h"
#include "support/fast_sim_timing.h"
#include "support/port_lock_holder.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using Rig = quelmar::testing::DiscoveryRig<sim::SimBackend>;
using devicelink::DevicePtr;

Q_DECLARE_METATYPE(quelmar::sim::Mode)

namespace {

// An upper bound only: the QTRY macros poll while running the event loop and go on as soon as the
// condition holds, so a generous value costs time only when a test fails.
constexpr int kWaitMs = 10000;

std::unique_ptr<Rig> makeRig(const sim::Scenario& scenario) {
    auto rig = std::make_unique<Rig>(
        std::make_unique<sim::SimBackend>(scenario, testing::fastSimTiming()));
    rig->state.AutoStartIsp = true; // as the window starts
    return rig;
}

std::unique_ptr<Rig> makeRig(sim::Mode mode) {
    return makeRig(sim::Scenario{mode, sim::Fault::None});
}

// The string indexes the controller was asked for, by the vendor ID it had.
std::vector<std::pair<std::uint16_t, std::uint8_t>> stringRequests(sim::SimBackend& backend) {
    // Keeps the order of the exchange log, so front() is the earliest string request since the log
    // was last cleared.
    std::vector<std::pair<std::uint16_t, std::uint8_t>> requests;
    for (const auto& exchange : backend.exchanges())
        if (exchange.kind == sim::Exchange::Kind::String)
            requests.emplace_back(exchange.vendorId, exchange.index);
    return requests;
}

// What DOWNLOAD does once the controller is ready.
void requestLoader(Rig& rig) {
    // Both flags go up after the request. A device walk that comes before the restart clears them
    // again, and the loader then comes up without an update.
    rig.discovery.requestLoader();
    rig.state.AutoStartIsp = true;
    rig.state.PendingRescan = true;
}

} // namespace

class DiscoverySimTest : public QObject {
    Q_OBJECT

private slots:
    void normalModeControllerComesOnline() {
        auto rig = makeRig(sim::Mode::Normal);
        std::uint16_t productId = 0;
        std::string versionText;
        rig->backend->withModel([&](sim::ControllerModel& model) {
            productId = model.productId();
            versionText = model.versionText();
        });
        // The version check below reads characters 11 to 13, so a shorter text would fail there
        // for the wrong reason, or throw from substr.
        QVERIFY(versionText.size() >= 14);

        QTRY_VERIFY_WITH_TIMEOUT(rig->state.NormalDev != nullptr, kWaitMs);
        QCOMPARE(rig->view.lamp, Lamp::Normal);
        QCOMPARE(rig->view.connectText, QStringLiteral("  Connected"));
        // Four upper-case hex digits padded with zeros: a product ID of 0x1a2 shows as "01A2".
        QCOMPARE(rig->view.productId,
                 QStringLiteral("%1").arg(productId, 4, 16, QChar('0')).toUpper());
        // One character, a dot, then two more: "123" at positions 11 to 13 shows as "1.23".
        QCOMPARE(rig->view.deviceVersion,
                 QString::fromLatin1(versionText.substr(11, 1) + "." + versionText.substr(12, 2)));
        // Finding the controller in normal mode switches the automatic start off, so merely
        // plugging it in updates nothing.
        QVERIFY(!rig->state.AutoStartIsp);

        QTRY_VERIFY_WITH_TIMEOUT(rig->state.DeviceReady, kWaitMs);
        QVERIFY(rig->view.online);
        QVERIFY(rig->view.downloadEnabled);
        const auto requests = stringRequests(*rig->backend);
        QVERIFY(std::count(
                    requests.begin(), requests.end(),
                    std::pair{std::uint16_t(config::kDefaultNormalVid), kVersionStringIndex}) >= 1);
    }

    void enterLoaderRequestRestartsIntoTheLoader() {
        auto rig = makeRig(sim::Mode::Normal);
        QTRY_VERIFY_WITH_TIMEOUT(rig->state.DeviceReady, kWaitMs);
        // Coming online has already requested strings; without this, front() below would be one of
        // those.
        rig->backend->clearExchanges();

        requestLoader(*rig);

        QTRY_VERIFY_WITH_TIMEOUT(rig->state.LoaderDev != nullptr, kWaitMs);
        const auto requests = stringRequests(*rig->backend);
        // The request carries the normal vendor ID, so it went out before the controller changed
        // identity.
        QCOMPARE(requests.front(),
                 std::pair(std::uint16_t(config::kDefaultNormalVid), kEnterLoaderStringIndex));
        // The update ran once, and on the same device that the state still holds.
        QCOMPARE(rig->updates, 1);
        QCOMPARE(rig->loaderDuringUpdate, rig->state.LoaderDev);
        QVERIFY(rig->state.NormalDev == nullptr); // released when the normal identity went
        QCOMPARE(rig->view.deviceVersion, QStringLiteral(" "));
        QCOMPARE(rig->view.lamp, Lamp::Loader);
        QCOMPARE(rig->view.connectText, QStringLiteral("  Connected"));
        QVERIFY(rig->view.online);
        QVERIFY(!rig->view.downloadEnabled);
        QVERIFY(rig->state.LoaderOnline);
        QVERIFY(!rig->state.AutoStartIsp);
        QVERIFY(!rig->state.PendingRescan);

        // Pulled out in loader mode: everything back to offline.
        const auto loader = rig->state.LoaderDev;
        rig->backend->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(rig->state.LoaderDev == nullptr, kWaitMs);
        // The local copy still refers to the device after the state has dropped its own reference.
        QVERIFY(loader->isGone());
        QCOMPARE(rig->view.lamp, Lamp::None);
        QCOMPARE(rig->view.connectText, QStringLiteral("DisConnected"));
        QVERIFY(!rig->view.online);
        // The automatic start is armed again for the next controller.
        QVERIFY(rig->state.AutoStartIsp);
    }

    // A walk raised by some other device's change, before the restart can
    // happen, passes the normal-mode controller again: the listing may still
    // hold it after it has left, so the loader that comes is updated.
    void walkBeforeTheRestartKeepsTheAutomaticStart() {
        auto rig = makeRig(sim::Mode::Normal);
        QTRY_VERIFY_WITH_TIMEOUT(rig->state.DeviceReady, kWaitMs);

        requestLoader(*rig);
        // The simulator restarts from the event loop, held off here.
        rig->view.pumpEvents = false;
        rig->deviceList.walkDevices();
        rig->view.pumpEvents = true;
        QVERIFY(rig->state.NormalDev != nullptr);
        QVERIFY(rig->state.AutoStartIsp);
        QVERIFY(rig->state.PendingRescan);

        QTRY_VERIFY_WITH_TIMEOUT(rig->state.LoaderDev != nullptr, kWaitMs);
        QCOMPARE(rig->view.lamp, Lamp::Loader);
        QVERIFY(rig->view.online);
        QCOMPARE(rig->updates, 1);
        QCOMPARE(rig->loaderDuringUpdate, rig->state.LoaderDev);
        QVERIFY(!rig->state.AutoStartIsp);
    }

    // A controller listed but not to be opened (the udev rules missing):
    // Label4 says so, in either mode, for as long as it is there, and no
    // longer once it has gone. Plugged in again with access granted, it is
    // claimed and the words stay away.
    void controllerWithoutAccess_data() {
        QTest::addColumn<sim::Mode>("mode");
        QTest::newRow("normal mode") << sim::Mode::Normal;
        QTest::newRow("loader") << sim::Mode::Loader;
    }
    void controllerWithoutAccess() {
        QFETCH(sim::Mode, mode);
        const QString noAccess =
            QStringLiteral("No access to the controller: install the udev rules");
        sim::Scenario scenario{mode, sim::Fault::None};
        scenario.openRefused = true;
        auto rig = makeRig(scenario);
        QTRY_COMPARE_WITH_TIMEOUT(rig->view.stage, noAccess, kWaitMs);
        // Nothing that follows on its own takes the words away.
        QTest::qWait(1000);
        QCOMPARE(rig->view.stage, noAccess);
        QVERIFY(!rig->deviceList.devices().front()->isClaimed());
        QCOMPARE(rig->updates, 0);

        rig->backend->unplug();
        QTRY_COMPARE_WITH_TIMEOUT(rig->view.stage, QStringLiteral(" "), kWaitMs);

        rig->backend->setOpenRefused(0, false);
        rig->backend->plug(mode);
        DevicePtr& held = mode == sim::Mode::Loader ? rig->state.LoaderDev : rig->state.NormalDev;
        QTRY_VERIFY_WITH_TIMEOUT(held && held->isClaimed(), kWaitMs);
        QCOMPARE(rig->view.stage, QStringLiteral(" "));
    }

    void loaderPresentAtStartIsUpdatedAtOnce() {
        auto rig = makeRig(sim::Mode::Loader);
        // No loader request is made here; the flag set in makeRig is enough to start the update.
        QTRY_COMPARE_WITH_TIMEOUT(rig->updates, 1, kWaitMs);
        QVERIFY(rig->state.LoaderDev != nullptr);
        QVERIFY(!rig->state.AutoStartIsp);
    }

    // Another program holds the port (it restarted the controller into its
    // loader and is about to take it): the window neither opens nor updates
    // it, and says who has it.
    void controllerAnotherProgramHoldsIsNotOpened_data() {
        QTest::addColumn<bool>("loader");
        QTest::newRow("loader") << true;
        QTest::newRow("normal mode") << false;
    }
    void controllerAnotherProgramHoldsIsNotOpened() {
        QFETCH(bool, loader);
        // Taken before the rig exists, so discovery meets a port that is already held.
        testing::Holder other("0-1", "quelmar-d115-cli");
        QVERIFY(other.taken());
        auto rig = makeRig(loader ? sim::Mode::Loader : sim::Mode::Normal);
        QTRY_VERIFY_WITH_TIMEOUT(rig->view.stage.startsWith("Busy: "), kWaitMs);
        QCOMPARE(rig->view.stage,
                 QStringLiteral("Busy: quelmar-d115-cli (pid %1) is updating this controller")
                     .arg(other.pid()));
        QVERIFY(!rig->state.LoaderDev && !rig->state.NormalDev);
        QCOMPARE(rig->updates, 0);
        // The size is tested first, so front() is not reached on an empty list. The device stays
        // listed but unclaimed.
        QVERIFY(rig->deviceList.devices().size() == 1 &&
                !rig->deviceList.devices().front()->isClaimed());
    }
};

QTEST_GUILESS_MAIN(DiscoverySimTest)
#include "tst_discovery_sim.moc"
