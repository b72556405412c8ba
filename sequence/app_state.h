// The state every handler of the main window shares, and the window's
// sequence with it: the settings, the devices in use, the flags of discovery
// and the update, and the fixed buffers. Every field keeps the name the
// window knows it by. One instance lives for the whole run; FormCreate gives
// the start values. Read and written on the UI thread only.
#pragma once

#include "core/firmware_layout.h"
#include "core/loader_reports.h"
#include "devicelink/hid_device.h"
#include "quelmar_config.h"
#include "update/controller_identity.h"
#include "update/update_context.h"

#include <QString>

#include <array>
#include <cstdint>

namespace quelmar::sequence {

struct AppState {
    // Settings. NormalVid is signed and 32 bits wide: an override can make it
    // a value no 16-bit vendor ID matches.
    std::int32_t NormalVid = config::kDefaultNormalVid;
    static constexpr std::uint16_t LoaderVid = config::kLoaderVid;
    static constexpr std::uint16_t AltVid = config::kAltVid;
    QString VidFilePath;

    // Devices in use; each null or a claimed device of HidCtl.
    devicelink::DevicePtr NormalDev;
    devicelink::DevicePtr LoaderDev;

    bool DataEnabled = false;
    bool DeviceReady = false;
    bool LoaderOnline = false;
    bool AutoStartIsp = false;
    bool PendingRescan = false;

    // Set while an update or a dump talks to a device: a second one, started
    // from a handler nested in its waits, would interleave its reports.
    bool OperationRunning = false;
    // Set by FormClose: operations still waiting end quietly.
    bool Closing = false;
    // A loader claimed while an update or a dump (or its message box) was
    // running, whose automatic start waits for that operation to end.
    bool PendingAutoStart = false;

    // The last input report of the normal-mode controller.
    std::array<std::uint8_t, 64> DataBuf{};

    // The window's own.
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

// Holds AppState::OperationRunning for one update or dump, message boxes
// included, and drops it on every way out.
class OperationGuard {
public:
    explicit OperationGuard(bool& running) : running_(running) { running_ = true; }
    ~OperationGuard() { running_ = false; }
    OperationGuard(const OperationGuard&) = delete;
    OperationGuard& operator=(const OperationGuard&) = delete;

private:
    bool& running_;
};

// The vendor IDs that make a device the controller, read from the settings
// at each call: the vendor-ID override changes NormalVid at run time.
inline update::ControllerIds idsOf(const AppState& state) {
    return {state.NormalVid, AppState::LoaderVid, AppState::AltVid};
}

// The update's and the dump's view of the window's buffers; they stop quietly
// once the window is closing.
inline update::UpdateContext contextOf(AppState& state) {
    return {state.OutReport, state.InReport, state.FwBuf, state.XferAddr, state.XferLast, {},
            nullptr,         &state.Closing};
}

} // namespace quelmar::sequence
