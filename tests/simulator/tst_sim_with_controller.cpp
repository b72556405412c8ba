// The simulated controller as the device layer sees it: appearing, claimed,
// ready reports to a data handler, the version string, the restart into the
// loader and vanishing.
#include "devicelink/hid_device_list.h"
#include "quelmar_config.h"
#include "simulator/sim_backend.h"
#include "support/fast_sim_timing.h"

#include <QTest>

#include <atomic>

using namespace quelmar;
using devicelink::DevicePtr;
using devicelink::HidDevice;
using devicelink::HidDeviceList;

namespace {

// Upper limit for each wait, not a fixed delay: the QTRY macros run the event loop and go on as
// soon as their condition holds.
constexpr int kWaitMs = 10000;

} // namespace

class TestSimWithController : public QObject {
    Q_OBJECT
private slots:
    void claimReadyRestartVanish();
};

// Takes one controller through its whole life in order. Each stage needs the state the one before
// it left, so the steps can't be reordered.
void TestSimWithController::claimReadyRestartVanish() {
    auto backend = std::make_unique<sim::SimBackend>(sim::Scenario{}, testing::fastSimTiming());
    // Taken before the move below, which hands ownership to the device list. The object itself
    // stays where it is, so the reference is good for as long as deviceList lives.
    sim::SimBackend& simulator = *backend;
    HidDeviceList deviceList(std::move(backend));
    QList<std::uint16_t> unplugged;
    deviceList.onUnplug = [&](const DevicePtr& dev) {
        unplugged << dev->vendorId();
        dev->release();
    };

    // Listed by the initial notice once the event loop runs.
    QTRY_COMPARE_WITH_TIMEOUT(deviceList.devices().size(), std::size_t{1}, kWaitMs);
    DevicePtr normal;
    QVERIFY(deviceList.claimAt(0, normal));
    QCOMPARE(int(normal->vendorId()), int(config::kDefaultNormalVid));

    int readyReports = 0;
    normal->setDataHandler(
        [&](HidDevice&, std::uint8_t reportId, std::span<const std::uint8_t> data) {
            // The size test comes first so that data[1] is never read from a shorter report.
            if (reportId == 0 && data.size() >= 2 && data[1] == 3)
                ++readyReports;
        });
    QTRY_VERIFY_WITH_TIMEOUT(readyReports >= 3, kWaitMs);

    QCOMPARE(QString::fromStdString(normal->indexedString(200)), QString("QUELMAR FW 205"));
    // Asked for its effect, the restart into the loader, so the returned string is ignored.
    normal->indexedString(0xFE);

    // It vanishes, is released by the unplug handler, and the loader shows up.
    QTRY_COMPARE_WITH_TIMEOUT(unplugged.size(), 1, kWaitMs);
    QCOMPARE(int(unplugged[0]), int(config::kDefaultNormalVid));
    QVERIFY(normal->isGone());
    QTRY_COMPARE_WITH_TIMEOUT(deviceList.devices().size(), std::size_t{1}, kWaitMs);
    DevicePtr loader;
    QVERIFY(deviceList.claimAt(0, loader));
    QCOMPARE(loader->vendorId(), config::kLoaderVid);

    // Bytes 5 and 6 hold the flash address, high byte first: 0x3A, 0x00 is 0x3A00, the offset
    // compared below. Bytes not listed are zero.
    std::array<std::uint8_t, sim::kReportLen> read{0x00, 0x33, 0xCC, 0x55, 0x03,
                                                   0x3A, 0x00, 0x00, 0x40};
    QVERIFY(loader->writeReport(read));
    std::array<std::uint8_t, sim::kReportLen> reply{};
    QCOMPARE(loader->readReport(reply).status, devicelink::ReadStatus::Data);
    sim::Flash flash{};
    // Copies the flash inside the callback, so the comparison needs no further access to the
    // model.
    simulator.withModel([&](sim::ControllerModel& model) { flash = model.flash(); });
    // Skips the first byte of the reply, which is not flash content.
    QVERIFY(std::equal(reply.begin() + 1, reply.end(), flash.begin() + 0x3A00));

    simulator.unplug();
    // The list still holds the normal mode entry, so the loader's unplug makes it two.
    QTRY_COMPARE_WITH_TIMEOUT(unplugged.size(), 2, kWaitMs);
    QCOMPARE(unplugged[1], config::kLoaderVid);
    QVERIFY(loader->isGone());
    QVERIFY(deviceList.devices().empty());
}

QTEST_GUILESS_MAIN(TestSimWithController)
#include "tst_sim_with_controller.moc"
