// What the hidapi backend asks of the system below it: the USB port behind
// a device's path, why an open failed, who else holds the device, and
// notices of devices coming and going. One file per platform:
// hid_platform_posix.cpp (Linux: sysfs, usbfs and a udev monitor) and
// hid_platform_windows.cpp (SetupAPI's location paths and
// RegisterDeviceNotification).
#pragma once

#include "devicelink/hid_backend.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

namespace quelmar::devicelink::platform {

// The USB port of the HID device at hidapi's `path`, in PortKey's form
// ("3-1.4" on Linux); empty when the system cannot tell.
std::string usbPortOf(const std::string& path);

struct OpenCheck {
    OpenFailure failure = OpenFailure::Unknown;
    std::string detail; // for the trace and the log
};

// Why the present device at `path` could not be opened, as far as the
// system tells; Unknown when it cannot.
OpenCheck whyNotOpened(const std::string& path);

// The programs that hold the device at `path`, for a message; empty when
// none is found or the system cannot tell.
std::string holdersOf(const std::string& path);

// Calls `changed` on the event loop whenever a device may have come or gone;
// null where the system gives no notices (the backend then looks itself).
std::unique_ptr<QObject> deviceNotices(std::function<void()> changed);

} // namespace quelmar::devicelink::platform
