// The hidapi backend's system on Linux: hidapi's libusb paths name the USB
// port, usbfs tells why an open failed and who holds the device, and udev
// sends the notices.
#include "devicelink/hid_platform.h"

#include "devicelink/udev_monitor.h"
#include "devicelink/usb_access.h"

namespace quelmar::devicelink::platform {

std::string usbPortOf(const std::string& path) {
    return devicelink::usbPortOf(path);
}

OpenCheck whyNotOpened(const std::string& path) {
    const AccessCheck check = checkHidPath(path);
    return {check.failure, check.detail};
}

std::string holdersOf(const std::string& path) {
    return holdersOfHidPath(path);
}

std::unique_ptr<QObject> deviceNotices(std::function<void()> changed) {
    std::unique_ptr<UdevMonitor> monitor = UdevMonitor::create();
    if (monitor)
        QObject::connect(monitor.get(), &UdevMonitor::usbDeviceChanged, monitor.get(),
                         [changed = std::move(changed)] { changed(); });
    return monitor;
}

} // namespace quelmar::devicelink::platform
