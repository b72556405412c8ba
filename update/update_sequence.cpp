#include "update/update_sequence.h"

#include "devicelink/trace.h"
#include "update/loader_reports.h"

#include <QString>

namespace quelmar {

namespace {

bool usable(const devicelink::DevicePtr& dev) {
    return dev && !dev->IsGone();
}

} // namespace

void Updater::BeginISPClick() {
    // An update or a dump is talking to a device: this click would start a
    // second exchange inside its waits.
    if (state_.OperationRunning)
        return;
    if (state_.LoaderOnline) {
        controls_.setDeviceStatus(true);
        bISPClick();
        return;
    }
    if (!state_.DeviceReady) {
        controls_.showMessage(QStringLiteral("Please insert the correct device"));
        return;
    }
    if (!state_.NormalDev || !vidMatches(state_.NormalDev->VendorId(), state_.NormalVid))
        return;
    if (enterLoader)
        enterLoader();
    state_.DeviceReady = false;
    state_.AutoStartIsp = true;
    state_.PendingRescan = true;
    controls_.setProgress(controls_.progressMax() / 2);
    controls_.setStage(QStringLiteral("Entering ISP......"));
}

void Updater::bISPClick() {
    // A nested start (an enumeration meeting the loader again, DOWNLOAD inside
    // a wait) must not touch OutReport or send anything.
    if (state_.OperationRunning)
        return;
    OperationGuard guard(state_.OperationRunning);

    clearCommandBytes(state_.OutReport);
    state_.TickDone = false;
    if (!usable(state_.LoaderDev))
        return;

    // Taken now: the device may be released inside a wait, and the trace
    // must not ask a released object who it was.
    const devicelink::DevicePtr loader = state_.LoaderDev;
    const std::uint16_t vid = loader->VendorId();
    const std::uint16_t pid = loader->ProductId();

    UpdatePhases phases(state_, controls_, loader);
    if (const PhaseResult result = phases.run(); !result) {
        endInFailure(result, vid, pid);
        return;
    }

    controls_.showMessage(QStringLiteral("ISP OK"));
    // The flash is verified; a device released while the box was open gets no
    // RESET and no second verdict.
    if (phases.deviceStillOurs())
        bResetClick();
}

void Updater::bResetClick() {
    if (!usable(state_.LoaderDev))
        return;
    buildReset(state_.OutReport, static_cast<std::uint16_t>(state_.XferAddr));
    // Nothing is read after RESET: the loader leaves at once.
    if (!state_.LoaderDev->WriteReport(state_.OutReport)) {
        const PhaseResult failed = PhaseResult::failed(Phase::Reset, "write failed", -1,
                                                       static_cast<std::uint32_t>(state_.XferAddr));
        devicelink::trace::fail(state_.LoaderDev->VendorId(), state_.LoaderDev->ProductId(),
                                describe(failed));
    }
    state_.LoaderOnline = false;
}

void Updater::endInFailure(const PhaseResult& result, std::uint16_t vid, std::uint16_t pid) {
    devicelink::trace::fail(vid, pid, describe(result));
    // A window that is closing shows no box; the outcome is in the trace.
    if (!state_.Closing)
        controls_.showMessage(QStringLiteral("ISP fail"));
    controls_.setDeviceStatus(false);
    controls_.setDownloadEnabled(false);
    state_.AutoStartIsp = true;
}

} // namespace quelmar
