#include "devicelink/udev_monitor.h"

#include "core/timing.h"

#include <QSocketNotifier>

#include <libudev.h>
#include <unistd.h>

#include <cstring>

namespace quelmar::devicelink {

std::unique_ptr<UdevMonitor> UdevMonitor::create() {
    // Without a running udev daemon the monitor would open fine and stay
    // silent forever; the caller polls instead.
    if (access("/run/udev/control", F_OK) != 0)
        return nullptr;
    udev* context = udev_new();
    if (!context)
        return nullptr;
    udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
    // Whole USB devices only: claiming a device through libusb detaches the
    // kernel HID driver, and the hidraw node it drops and brings back is no
    // real plug event.
    if (!monitor ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor, "usb", "usb_device") < 0 ||
        udev_monitor_enable_receiving(monitor) < 0 || udev_monitor_get_fd(monitor) < 0) {
        if (monitor)
            udev_monitor_unref(monitor);
        udev_unref(context);
        return nullptr;
    }
    return std::unique_ptr<UdevMonitor>(new UdevMonitor(context, monitor));
}

UdevMonitor::UdevMonitor(udev* context, udev_monitor* monitor)
    : context_(context), monitor_(monitor),
      notifier_(new QSocketNotifier(udev_monitor_get_fd(monitor), QSocketNotifier::Read, this)) {
    connect(notifier_, &QSocketNotifier::activated, this, &UdevMonitor::drain);
    settle_.setSingleShot(true);
    settle_.setInterval(timing::kNoticeSettle);
    connect(&settle_, &QTimer::timeout, this, &UdevMonitor::usbDeviceChanged);
}

UdevMonitor::~UdevMonitor() {
    delete notifier_;
    udev_monitor_unref(monitor_);
    udev_unref(context_);
}

void UdevMonitor::drain() {
    bool plugChange = false;
    // The socket is non-blocking: take every event that is waiting.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
        const char* action = udev_device_get_action(device);
        if (action && (std::strcmp(action, "add") == 0 || std::strcmp(action, "remove") == 0))
            plugChange = true;
        udev_device_unref(device);
    }
    if (plugChange) {
        emit usbDeviceChanged();
        settle_.start();
    }
}

} // namespace quelmar::devicelink
