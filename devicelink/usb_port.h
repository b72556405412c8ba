// The USB port of a device that hidapi's libusb backend lists.
#pragma once

#include <string>

namespace quelmar::devicelink {

// The kernel's name for the port ("1-2.3": bus 1, port 2 of the root hub,
// then port 3 of the hub behind it). hidapi's libusb backend names a device
// by it ("1-2.3:1.0", with configuration and interface); older versions used
// "BBBB:DDDD:II" (bus, device address, interface, in hex), whose address
// changes with every plug-in: the port is then looked up in sysfs under
// `sysfsRoot`. Empty when the path has another form or no device matches.
std::string usbPortOf(const std::string& hidapiPath,
                      const std::string& sysfsRoot = "/sys/bus/usb/devices");

} // namespace quelmar::devicelink
