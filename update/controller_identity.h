// Who a HID device is to us: the controller in normal or loader mode, known
// by its vendor ID; its version, read from an indexed string; its IDs and
// port as people see them. Every program recognises the controller here.
#pragma once

#include "core/port_key.h"
#include "devicelink/hid_device.h"
#include "quelmar_config.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace quelmar::update {

// The string that holds the version in normal mode.
inline constexpr std::uint8_t kVersionStringIndex = 200;
// Asking for this string restarts the controller into its loader.
inline constexpr std::uint8_t kEnterLoaderStringIndex = 0xFE;

// A 16-bit vendor ID widened without sign, compared with a 32-bit setting.
inline bool vidMatches(std::uint16_t deviceVid, std::int32_t setting) {
    return static_cast<std::int32_t>(deviceVid) == setting;
}

// The vendor IDs that make a device the controller: the one answer every
// program gives. NormalVid is signed and 32 bits wide: an override can make
// it a value no 16-bit vendor ID matches. The alternative ID is a controller
// too, never claimed or updated, but present: its journal entry is spared,
// and it may be asked into its loader.
struct ControllerIds {
    std::int32_t normalVid = config::kDefaultNormalVid;
    std::uint16_t loaderVid = config::kLoaderVid;
    std::uint16_t altVid = config::kAltVid;

    bool isNormal(const devicelink::HidDevice& dev) const {
        return vidMatches(dev.vendorId(), normalVid);
    }
    bool isLoader(const devicelink::HidDevice& dev) const { return dev.vendorId() == loaderVid; }
    bool isAlternative(const devicelink::HidDevice& dev) const { return dev.vendorId() == altVid; }
    // A controller in any of its identities.
    bool isController(const devicelink::HidDevice& dev) const {
        return isNormal(dev) || isLoader(dev) || isAlternative(dev);
    }
    // One that takes the request to restart into its loader.
    bool takesLoaderRequest(const devicelink::HidDevice& dev) const {
        return isNormal(dev) || isAlternative(dev);
    }
};

// "M.mm" from characters 12, 13 and 14 (from 1) of the version string;
// nothing for a shorter text, which carries no version.
std::optional<QString> versionFromText(const std::string& text);
// The version a claimed normal-mode controller reports; "?" when it gives none.
QString readVersion(devicelink::HidDevice& dev);
// Asks a claimed normal-mode controller to restart into its loader. The
// answer does not matter: it comes back on the same port with the loader's IDs.
void requestLoader(devicelink::HidDevice& dev);

// Four upper-case hex digits.
QString hex4(unsigned value);
// "VID:PID".
QString idText(const devicelink::HidDevice& dev);
// Where the device is plugged in.
core::PortKey portKeyOf(const devicelink::DeviceInfo& info);
// The port as people see it; a backend that cannot tell it has unique paths
// at least.
std::string portOf(const devicelink::HidDevice& dev);

} // namespace quelmar::update
