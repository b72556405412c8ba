// What the operations share with the window that runs them: the settings,
// the devices in use and the flags of discovery and the update. The window's
// AppState is one of these plus its own buffers; every field keeps the name
// the window knows it by. Read and written on the UI thread only.
#pragma once

#include "devicelink/hid_device.h"
#include "quelmar_config.h"
#include "update/controller_identity.h"

#include <QString>

#include <array>
#include <cstdint>

namespace quelmar {

struct SessionState {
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
};

// Holds SessionState::OperationRunning for one update or dump, message boxes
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

using update::vidMatches;

} // namespace quelmar
