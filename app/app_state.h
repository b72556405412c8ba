// The state every handler of the main window shares. One instance lives for
// the whole run; FormCreate gives the start values. Read and written on the
// UI thread only. The operations get the parts they work on: the session's
// devices and flags, and an update context over the buffers below.
#pragma once

#include "core/firmware_layout.h"
#include "core/loader_reports.h"
#include "update/session_state.h"
#include "update/update_context.h"

#include <QString>

#include <array>
#include <cstdint>

namespace quelmar {

struct AppState : SessionState {
    bool TickDone = false;

    std::int32_t XferAddr = 0;
    std::int32_t XferLast = 0;
    QString ExeDir;

    // Fixed buffers that live for the whole run.
    std::array<std::uint8_t, kFwSize> FwBuf{};
    Report OutReport{};
    Report InReport{};
    std::array<std::uint8_t, kFwSize> DumpBuf{};
};

// The update's and the dump's view of the window's buffers; they stop quietly
// once the window is closing.
inline UpdateContext contextOf(AppState& state) {
    return {state.OutReport, state.InReport, state.FwBuf, state.XferAddr, state.XferLast, {},
            nullptr,         &state.Closing};
}

} // namespace quelmar
