// The real backend on a machine without the controller.
#include "devicelink/hid_device_list.h"
#include "devicelink/hidapi_backend.h"
#include "quelmar_config.h"

#include <QTest>

using namespace quelmar::devicelink;

// Exercises the hidapi backend, alone and under a device list, on whatever the machine offers. It
// passes with or without a usable HID library and with unrelated devices attached, but a device
// with the controller's normal or loader vendor ID fails it.
class HidapiBackendTest : public QObject {
    Q_OBJECT
private slots:
    void enumerationFindsNoController();
    void openingAMissingDeviceFails();
    void deviceListRunsItsFirstRescan();
};

void HidapiBackendTest::enumerationFindsNoController() {
    const auto backend = makeHidapiBackend();
    const auto devices = backend->enumerate();
    qInfo("HID library %s, %zu device(s)", backend->available() ? "available" : "unavailable",
          devices.size());
    if (!backend->available())
        QVERIFY2(devices.empty(), "an unavailable backend lists nothing");
    for (const DeviceInfo& dev : devices) {
        QVERIFY(!dev.path.empty());
        QVERIFY(dev.vendorId != quelmar::config::kDefaultNormalVid);
        QVERIFY(dev.vendorId != quelmar::config::kLoaderVid);
    }
}

void HidapiBackendTest::openingAMissingDeviceFails() {
    const auto backend = makeHidapiBackend();
    std::string error;
    // No device is expected at this made-up path, so the open must return null and fill in the
    // reason.
    const auto connection =
        backend->open({"9-9.9.9:9.9", quelmar::config::kLoaderVid, 0x0001, {}, {}}, error);
    QVERIFY(!connection);
    QVERIFY2(!error.empty(), "the reason is given");
    qInfo("open failed: %s", error.c_str());
}

void HidapiBackendTest::deviceListRunsItsFirstRescan() {
    HidDeviceList deviceList(makeHidapiBackend());
    const bool available = deviceList.backend().available();
    int changes = 0;
    deviceList.onDeviceChange = [&] {
        ++changes;
    };
    if (available) {
        // The change is expected once whatever the rescan finds, as the number of devices is not
        // known here.
        QTRY_COMPARE_WITH_TIMEOUT(changes, 1, 10000);
    } else {
        // Allows time for a change that must not come.
        QTest::qWait(200);
        QCOMPARE(changes, 0);
        QVERIFY(deviceList.devices().empty());
    }
}

QTEST_GUILESS_MAIN(HidapiBackendTest)
#include "tst_hidapi_backend.moc"
