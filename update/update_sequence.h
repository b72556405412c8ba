// The window's update: DOWNLOAD, then keep block, erase, write, verify, the
// verdict box and the reset. Runs on the UI thread, paced by the host's
// waits; no widgets here.
#pragma once

#include "update/controls.h"
#include "update/session_state.h"
#include "update/update_context.h"
#include "update/update_phases.h"

#include <cstdint>
#include <functional>

namespace quelmar {

class Updater {
public:
    // `context` is the window's: its buffers serve every update in turn.
    Updater(SessionState& state, UpdateContext& context, Controls& controls)
        : state_(state), ctx_(context), controls_(controls) {}

    // Asks the normal-mode controller to restart into its loader; set by the
    // window.
    std::function<void()> requestLoader;

    // DOWNLOAD: the loader when it is there, else the restart into it.
    void startDownload();
    // The update of LoaderDev, its verdict box and the reset.
    void runUpdate();
    // RESET to the loader: it leaves for normal mode at once.
    void resetLoader();

private:
    void endInFailure(const PhaseResult& result, std::uint16_t vid, std::uint16_t pid);

    SessionState& state_;
    UpdateContext& ctx_;
    Controls& controls_;
};

} // namespace quelmar
