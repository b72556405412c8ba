// Real devices through hidapi (libusb backend on Linux), with device-change
// notices from a udev monitor where there is one and a rescan poll elsewhere.
#pragma once

#include "devicelink/hid_backend.h"

#include <memory>

namespace quelmar::devicelink {

std::unique_ptr<HidBackend> makeHidapiBackend();

} // namespace quelmar::devicelink
