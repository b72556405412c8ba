// The Windows side of hidapi's system: device notices come as the system
// sends them, WM_DEVICECHANGE to a message-only window registered for the
// HID interface class, and are told at once and again once hidapi's list
// has caught up; a path the system does not know has no port.
#include "core/timing.h"
#include "devicelink/hid_platform.h"

#include <QElapsedTimer>
#include <QTest>

// clang-format off
#include <windows.h>
#include <dbt.h>
// clang-format on

using namespace quelmar;

namespace {

HWND noticesWindow() {
    return ::FindWindowExW(HWND_MESSAGE, nullptr, L"QuelmarD115DeviceNotices", nullptr);
}

} // namespace

class TestHidPlatformWindows : public QObject {
    Q_OBJECT
private slots:
    void arrivalAndRemovalAreToldTwice_data() {
        QTest::addColumn<int>("event");
        QTest::newRow("arrival") << int(DBT_DEVICEARRIVAL);
        QTest::newRow("removal") << int(DBT_DEVICEREMOVECOMPLETE);
    }
    void arrivalAndRemovalAreToldTwice() {
        QFETCH(int, event);
        int told = 0;
        const auto notices = devicelink::platform::deviceNotices([&] { ++told; });
        QVERIFY2(notices, "the system took no registration for HID notices");
        const HWND window = noticesWindow();
        QVERIFY(window);
        QElapsedTimer clock;
        clock.start();
        ::SendMessageW(window, WM_DEVICECHANGE, static_cast<WPARAM>(event), 0);
        QCOMPARE(told, 1);
        QTRY_COMPARE_WITH_TIMEOUT(told, 2, 20000);
        QVERIFY(clock.elapsed() >= std::chrono::milliseconds(timing::kNoticeSettle).count() - 1);
    }

    // Other device changes (a configuration, a query) are no notice.
    void otherChangesAreNotTold() {
        int told = 0;
        const auto notices = devicelink::platform::deviceNotices([&] { ++told; });
        QVERIFY(notices);
        ::SendMessageW(noticesWindow(), WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
        ::SendMessageW(noticesWindow(), WM_DEVICECHANGE, DBT_QUERYCHANGECONFIG, 0);
        QTest::qWait(std::chrono::milliseconds(timing::kNoticeSettle).count() * 2);
        QCOMPARE(told, 0);
    }

    void unknownPathHasNoPort() {
        QCOMPARE(devicelink::platform::usbPortOf("\\\\?\\hid#vid_0000&pid_0000#0#{4d1e55b2-f16f-"
                                                 "11cf-88cb-001111000030}"),
                 std::string());
        QCOMPARE(devicelink::platform::usbPortOf(""), std::string());
    }
};

QTEST_GUILESS_MAIN(TestHidPlatformWindows)
#include "tst_hid_platform_windows.moc"
