// DOWNLOAD and the update itself: keep block, erase, write, verify, reset.
// Runs on the UI thread, paced by Controls::WaitTick; no widgets here.
#pragma once

#include "app/app_state.h"
#include "app/controls.h"
#include "update/update_phases.h"

#include <cstdint>
#include <functional>

namespace quelmar {

class Updater {
public:
    Updater(AppState& state, Controls& controls) : state_(state), controls_(controls) {}

    // Asks the normal-mode controller to restart into its loader
    // (btEnterISPClick); set by the window.
    std::function<void()> enterLoader;

    void BeginISPClick(); // DOWNLOAD
    void bISPClick();     // the update
    void bResetClick();   // RESET to the loader

private:
    void endInFailure(const PhaseResult& result, std::uint16_t vid, std::uint16_t pid);

    AppState& state_;
    Controls& controls_;
};

} // namespace quelmar
