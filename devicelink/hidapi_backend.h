// Real devices through hidapi (its libusb backend on Linux, its own on
// Windows), with device-change notices from the system where it gives them
// (hid_platform.h) and a rescan poll elsewhere.
#pragma once

#include "devicelink/hid_backend.h"

#include <memory>
#include <string>

namespace quelmar::devicelink {

std::unique_ptr<HidBackend> makeHidapiBackend();

// hidapi hands out the device's strings and its errors as wide strings; ours
// are 8-bit. Latin-1 stays as it is, anything beyond it becomes '?', one
// byte per character. Empty for null.
std::string narrowHidString(const wchar_t* text);

} // namespace quelmar::devicelink
