// Plugs the emulated controller into the local vhci-hcd: the kernel is handed
// one end of a connected stream socket through sysfs, as `usbip attach` does
// after its network handshake, and talks USB/IP over it. Closing our end is
// an unplug.
#pragma once

#include <string>

namespace quelmar::e2e {

// Our end of the connection, or -1 with the reason in `error`.
int attachFullSpeedDevice(std::string& error);

} // namespace quelmar::e2e
