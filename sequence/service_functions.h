// The window's hidden service functions: device-memory dump, vendor-ID
// override, and the hexadecimal helpers of the VID field.
#pragma once

#include "core/firmware_layout.h"
#include "sequence/app_state.h"
#include "sequence/window_view.h"
#include "update/update_context.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

namespace quelmar::devicelink {
class HidDeviceList;
}

namespace quelmar::sequence {

// Hexadecimal text to a number; -1 for any character that is not a digit.
std::int32_t hexToInt(const QString& text);
// The key filter of the VID field: the key itself, or 0 to drop it.
char filterVidKey(char key);

// The window's hidden service functions.
class ServiceFunctions {
public:
    ServiceFunctions(AppState& state, update::UpdateContext& context,
                     std::span<std::uint8_t, kFwSize> dumpBuf, WindowView& view,
                     devicelink::HidDeviceList& deviceList)
        : state_(state), ctx_(context), dumpBuf_(dumpBuf), view_(view), deviceList_(deviceList) {}

    void dumpMemory();      // the device's memory into "11.bin"
    void saveVidOverride(); // the vendor-ID override
    void rescanAll();       // a walk over all devices

private:
    AppState& state_;
    update::UpdateContext& ctx_;
    std::span<std::uint8_t, kFwSize> dumpBuf_;
    WindowView& view_;
    devicelink::HidDeviceList& deviceList_;
};

} // namespace quelmar::sequence
