// The device layer over the simulated controller: it appears, is claimed,
// sends ready reports, answers string 200, restarts as the loader on a
// request for string 0xFE, and vanishes.
#include "devicelink/hid_device_list.h"
#include "quelmar_config.h"
#include "simulator/sim_backend.h"
#include "support/fast_sim_timing.h"

#include <QStringList>
#include <QTest>

using namespace quelmar;
using namespace quelmar::devicelink;

namespace {
constexpr std::uint8_t kReadyCode = 3; // payload byte 1 of a ready report
}

class SimLinkTest : public QObject {
    Q_OBJECT
private slots:
    void controllerLifecycle();
};

void SimLinkTest::controllerLifecycle() {
    auto simulator =
        std::make_unique<sim::SimBackend>(sim::Scenario{}, quelmar::testing::fastSimTiming());
    sim::SimBackend* backend = simulator.get();
    HidDeviceList deviceList(std::move(simulator));

    QStringList events;
    DevicePtr claimed;
    deviceList.onArrival = [&](const DevicePtr& dev) {
        events << QStringLiteral("arrival %1").arg(dev->vendorId(), 4, 16, QChar('0'));
    };
    deviceList.onUnplug = [&](const DevicePtr& dev) {
        events << QStringLiteral("unplug %1").arg(dev->vendorId(), 4, 16, QChar('0'));
        if (dev == claimed)
            dev->release();
    };
    const QString normal = QString::number(config::kDefaultNormalVid, 16).rightJustified(4, '0');
    const QString loader = QString::number(config::kLoaderVid, 16).rightJustified(4, '0');

    // Appears in normal mode, is claimed and sends ready reports.
    QTRY_COMPARE_WITH_TIMEOUT(events, QStringList({"arrival " + normal}), 10000);
    QVERIFY(deviceList.claimAt(0, claimed));
    int readyReports = 0;
    claimed->setDataHandler(
        [&](HidDevice&, std::uint8_t reportId, std::span<const std::uint8_t> data) {
            if (reportId == 0 && data.size() == 64 && data[1] == kReadyCode)
                ++readyReports;
        });
    QTRY_VERIFY_WITH_TIMEOUT(readyReports >= 2, 10000);
    QVERIFY(claimed->indexedString(200).size() >= 14);

    // Restarts as the loader.
    claimed->indexedString(0xFE);
    QTRY_COMPARE_WITH_TIMEOUT(
        events, QStringList({"arrival " + normal, "unplug " + normal, "arrival " + loader}), 10000);
    QVERIFY(claimed->isGone());
    QVERIFY(deviceList.claimAt(0, claimed));
    QCOMPARE(claimed->vendorId(), config::kLoaderVid);

    // Vanishes.
    backend->unplug();
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 4, 10000);
    QCOMPARE(events.last(), "unplug " + loader);
    QVERIFY(deviceList.devices().empty());
    QVERIFY(claimed->isGone());
}

QTEST_GUILESS_MAIN(SimLinkTest)
#include "tst_sim_link.moc"
