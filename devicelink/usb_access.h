// What hidapi's libusb backend's device paths tell: the USB port, and why a
// listed device cannot be opened (hidapi only says that opening failed, so
// the device's usbfs node is looked at the way libusb opens it). Linux only.
#pragma once

#include "devicelink/hid_backend.h"

#include <optional>
#include <string>
#include <string_view>

namespace quelmar::devicelink {

// The usbfs node of a device (/dev/bus/usb/BBB/DDD) and the interface that
// hidapi claims on it.
struct UsbNode {
    std::string node;
    unsigned interface = 0;
};

inline const std::string kSysfsUsbDevices = "/sys/bus/usb/devices";

// The node behind a hidapi libusb path: "1-1.2:1.0" (bus-ports:config.interface,
// hidapi 0.11 and later; bus and address are read from sysfs) or
// "0001:0004:00" (bus:address:interface in hex, older hidapi). nullopt when
// the path is neither or the device has left sysfs.
std::optional<UsbNode> usbNodeOf(std::string_view hidPath,
                                 const std::string& sysfsDevices = kSysfsUsbDevices);

// The kernel's name for the device's USB port ("1-2.3": bus 1, port 2 of the
// root hub, then port 3 of the hub behind it), which stays the same across a
// restart or a re-plug into the same port: the first part of a "1-2.3:1.0"
// path, or looked up in sysfs for an "0001:0004:00" path, whose address
// changes with every plug-in. Empty when the path is neither or no device
// matches.
std::string usbPortOf(std::string_view hidPath, const std::string& sysfsDevices = kSysfsUsbDevices);

// The reason an errno of opening the node stands for.
OpenFailure failureFromErrno(int error);
// The reason a driver holding the interface stands for: "usbfs" is another
// program using it through libusb; the kernel's own drivers are no reason.
OpenFailure failureFromDriver(std::string_view driver);

struct AccessCheck {
    OpenFailure failure = OpenFailure::Unknown;
    std::string detail; // for the trace and the log
};

// Opens the node for reading and writing, as libusb does, and asks which
// driver holds the interface. Changes nothing on the device.
AccessCheck checkUsbNode(const UsbNode& node);

// usbNodeOf, then checkUsbNode; a path whose device left sysfs is Gone.
AccessCheck checkHidPath(std::string_view hidPath,
                         const std::string& sysfsDevices = kSysfsUsbDevices);

// The programs that have `path` open, each as "name (pid N)" and joined by
// ", ", found through `proc` (/proc) as far as this user may read it; empty
// when none is found.
std::string holdersOf(const std::string& path, const std::string& proc = "/proc");

// holdersOf the usbfs node behind a hidapi libusb path; empty when the path
// names no node or nobody readable holds it.
std::string holdersOfHidPath(std::string_view hidPath,
                             const std::string& sysfsDevices = kSysfsUsbDevices);

} // namespace quelmar::devicelink
