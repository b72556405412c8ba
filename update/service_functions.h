// Hidden service functions: device-memory dump, vendor-ID override, and the
// hexadecimal helpers of the VID field.
#pragma once

#include "core/firmware_layout.h"
#include "update/controls.h"
#include "update/session_state.h"
#include "update/update_context.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

namespace quelmar {

namespace devicelink {
class HidController;
}

// Hexadecimal text to a number; -1 for any character that is not a digit.
std::int32_t hexToInt(const QString& text);
// The key filter of the VID field: the key itself, or 0 to drop it.
char filterVidKey(char key);

// Reads the programmed range of the context's device, one READ per tick,
// into the start of `dump`. The number of bytes read (14,336), or 0 when the
// device stopped answering or was let go.
[[nodiscard]] std::size_t readDeviceMemory(UpdateContext& ctx, OperationHost& host,
                                           std::span<std::uint8_t, kFwSize> dump);

// `bytes` as the whole new content of `name`: written beside it and put in
// place only when complete, so a failed write never leaves a truncated file
// where a good one stood. Empty on success, else the error box's text.
QString replaceFile(const QString& name, std::span<const std::uint8_t> bytes);

// The window's hidden service functions.
class ServiceFunctions {
public:
    ServiceFunctions(SessionState& state, UpdateContext& context,
                     std::span<std::uint8_t, kFwSize> dumpBuf, Controls& controls,
                     devicelink::HidController& hidCtl)
        : state_(state), ctx_(context), dumpBuf_(dumpBuf), controls_(controls), hidCtl_(hidCtl) {}

    void dumpMemory();      // the device's memory into "11.bin"
    void saveVidOverride(); // the vendor-ID override
    void rescanAll();       // a walk over all devices

private:
    SessionState& state_;
    UpdateContext& ctx_;
    std::span<std::uint8_t, kFwSize> dumpBuf_;
    Controls& controls_;
    devicelink::HidController& hidCtl_;
};

} // namespace quelmar
