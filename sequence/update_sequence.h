// The window's update: DOWNLOAD, then keep block, erase, write, verify, the
// verdict box and the reset. Runs on the UI thread, paced by the host's
// waits; no widgets here.
#pragma once

#include "core/port_lock.h"
#include "core/timing.h"
#include "sequence/app_state.h"
#include "sequence/window_host.h"
#include "sequence/window_view.h"
#include "update/firmware_image.h"
#include "update/sleep_inhibitor.h"
#include "update/unit_update.h"
#include "update/update_context.h"

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quelmar::sequence {

class Updater {
public:
    // `context` is the window's: its buffers serve every update in turn.
    Updater(AppState& state, update::UpdateContext& context, WindowView& view);

    // Asks the normal-mode controller to restart into its loader; set by the
    // window.
    std::function<void()> requestLoader;
    // The devices listed now; set by the window. An update's prune of the
    // journal spares the entry of every controller among them, not only its
    // own (unset: only its own and those of ports held).
    std::function<std::vector<devicelink::DevicePtr>()> devicesPresent;
    // Sleep and shutdown cannot be held off during updates (no logind on
    // the system bus, or it refused); told once, and the update goes on.
    std::function<void(const update::SleepRefusal& why)> sleepNotHeldOff;

    // DOWNLOAD: the loader when it is there, else the restart into it.
    void startDownload();
    // The update of LoaderDev, its verdict box and the reset.
    void runUpdate();
    // RESET to the loader: it leaves for normal mode at once. The window
    // then watches for the controller's return (kRestartWait).
    void resetLoader();

    // An operation has ended: an automatic start that waited for it runs
    // from the event loop, never inside the operation.
    void startPendingSoon();

    // Label4 when the controller is not back in normal mode in time.
    static const QString kNotRestarted;
    // How long DOWNLOAD waits for the loader; tests shorten it.
    std::chrono::milliseconds loaderWait = timing::kLoaderWait;

private:
    // DOWNLOAD's wait for the loader is over and no loader came.
    void loaderNotReached();
    // The controller DOWNLOAD asked into its loader: its loader lists no
    // serial number, so the update takes it from here.
    struct ExpectedUnit {
        core::PortKey port;
        std::string serial;
    };

    void runUpdateOnce();
    void runPendingStart();
    void endInFailure(const update::PhaseResult& cause, bool keepBlockKept);
    // Takes the port's lock for `dev` unless this update holds it already;
    // false, with Label4 naming the holder, when another program holds it.
    bool holdPort(const devicelink::DevicePtr& dev);
    // False, with Label4 saying so, when the built-in image is damaged.
    bool imageIntact();

    AppState& state_;
    // Checked once, as the window starts.
    const bool imageIntact_ = update::builtInImageIntegrity().intact();
    update::UpdateContext& ctx_;
    WindowView& view_;
    WindowHost host_;
    QTimer pendingStart_;
    QTimer restartWatch_;
    // From DOWNLOAD's request to the loader's update (loaderWait).
    QTimer loaderWatch_;
    // Held from the first erase to the verdict: a cut there leaves the
    // controller in its loader.
    update::SleepInhibitor sleepLock_;
    // From DOWNLOAD (or the loader's automatic start) to the verdict and the
    // reset: no other program of ours takes the controller meanwhile.
    core::PortLock portLock_;
    std::optional<ExpectedUnit> expected_;
    // The update under way, or whose verdict box is open: its RESET follows.
    std::optional<update::UnitUpdate> unit_;
};

} // namespace quelmar::sequence
