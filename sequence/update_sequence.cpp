#include "sequence/update_sequence.h"

#include "core/loader_reports.h"
#include "core/timing.h"
#include "update/controller_identity.h"
#include "update/trace_record.h"

#include <QCoreApplication>
#include <QString>

namespace quelmar::sequence {

using update::PhaseResult;
using update::UpdatePhases;

namespace {

bool usable(const devicelink::DevicePtr& dev) {
    return dev && !dev->isGone();
}

const QString kKeepBlockMissingText = QStringLiteral(
    "Firmware written, but the keep block was found erased and no journal entry of this "
    "controller was found: its serial number and calibration are missing. "
    "'quelmar-d115-cli journal' lists the entries; 'quelmar-d115-cli update --port PORT "
    "--keep-block-from NAME' writes one back.");

} // namespace

const QString Updater::kNotRestarted = QStringLiteral("Controller did not restart: re-plug it");

Updater::Updater(AppState& state, update::UpdateContext& context, WindowView& view)
    : state_(state), ctx_(context), view_(view), host_(view),
      sleepLock_(QCoreApplication::applicationName()) {
    sleepLock_.unavailable = [this](const update::SleepRefusal& why) {
        if (sleepNotHeldOff)
            sleepNotHeldOff(why);
    };
    pendingStart_.setSingleShot(true);
    pendingStart_.setInterval(0);
    QObject::connect(&pendingStart_, &QTimer::timeout, [this] { runPendingStart(); });
    restartWatch_.setSingleShot(true);
    restartWatch_.setInterval(timing::kRestartWait);
    // No box: the update itself went well, and the user may be gone already.
    QObject::connect(&restartWatch_, &QTimer::timeout, [this] {
        if (!state_.Closing && !usable(state_.NormalDev))
            view_.setStage(kNotRestarted);
    });
    loaderWatch_.setSingleShot(true);
    QObject::connect(&loaderWatch_, &QTimer::timeout, [this] { loaderNotReached(); });
}

void Updater::startDownload() {
    // An update or a dump is talking to a device: this click would start a
    // second exchange inside its waits.
    if (state_.OperationRunning)
        return;
    if (state_.LoaderOnline) {
        view_.setDeviceStatus(true);
        runUpdate();
        return;
    }
    if (!state_.DeviceReady) {
        view_.showMessage(QStringLiteral("Please insert the correct device"));
        return;
    }
    if (!state_.NormalDev || !update::vidMatches(state_.NormalDev->vendorId(), state_.NormalVid))
        return;
    if (!holdPort(state_.NormalDev))
        return;
    if (requestLoader)
        requestLoader();
    state_.DeviceReady = false;
    state_.AutoStartIsp = true;
    state_.PendingRescan = true;
    // A click now would find no ready controller; a controller that stays in
    // normal mode enables it again with its next ready report, and a click
    // then asks once more and waits anew.
    view_.setDownloadEnabled(false);
    view_.setProgress(view_.progressMax() / 2);
    view_.setStage(QStringLiteral("Entering ISP......"));
    loaderWatch_.start(loaderWait);
}

// As the command-line updater and the station do, the window stops waiting
// and says so. A loader claimed meanwhile has its own update, which owns the
// lock; otherwise the lock goes. The automatic start stays: a loader that
// still comes (late, or re-plugged in loader mode) is updated, as one
// present at start is.
void Updater::loaderNotReached() {
    if (state_.Closing || state_.OperationRunning || state_.LoaderOnline)
        return;
    portLock_.release();
    view_.setProgress(view_.progressMin());
    view_.setStage(noLoaderStage());
}

void Updater::runUpdate() {
    loaderWatch_.stop();
    // A nested start (an enumeration meeting the loader again, DOWNLOAD inside
    // a wait) must not touch OutReport or send anything.
    if (state_.OperationRunning)
        return;
    runUpdateOnce();
    // A loader claimed meanwhile starts once this run is over.
    if (state_.PendingAutoStart)
        startPendingSoon();
}

void Updater::runUpdateOnce() {
    OperationGuard guard(state_.OperationRunning);
    restartWatch_.stop();

    clearCommandBytes(ctx_.out);
    if (!usable(state_.LoaderDev))
        return;

    // Taken now: the device may be released inside a wait, and the trace
    // must not ask a released object who it was.
    const devicelink::DevicePtr loader = state_.LoaderDev;
    const devicelink::DeviceInfo info = loader->info();

    // A loader nobody holds (one a crash left behind) is updated as before.
    if (!holdPort(loader))
        return;
    ctx_.device = loader;
    ctx_.holder = &state_.LoaderDev;
    ctx_.journalPortsPresent = otherControllersPresent(loader);
    UpdatePhases phases(ctx_, host_);
    sleepLock_.hold({QString::fromStdString(update::portOf(*loader))});
    const PhaseResult result = phases.run();
    // Written and verified, or failed: a verdict box left open holds off
    // nothing.
    sleepLock_.hold({});
    update::traceEnd(info, result, phases.journalEntryKeptAs(), phases.keepBlockMissing());
    if (!result) {
        portLock_.release();
        endInFailure();
        return;
    }

    // The stage text is free once the verify has passed.
    if (phases.keepBlockRestored())
        view_.setStage(QStringLiteral("Keep block restored from journal"));
    // Written and verified, so the controller is reset and works; but "ISP
    // OK" stands for a full success, and "ISP fail" would leave a working
    // controller in its loader. A box of its own says what is missing.
    if (phases.keepBlockMissing()) {
        view_.setStage(QStringLiteral("Keep block missing"));
        view_.showMessage(kKeepBlockMissingText);
    } else {
        view_.showMessage(QStringLiteral("ISP OK"));
    }
    // The flash is verified; a device released while the box was open gets no
    // RESET and no second verdict.
    if (ctx_.deviceStillOurs())
        resetLoader();
    // Reset into normal mode, or gone: another program finds it up to date.
    portLock_.release();
}

bool Updater::holdPort(const devicelink::DevicePtr& dev) {
    if (portLock_.held())
        return true;
    core::PortLockAttempt attempt =
        core::takePortLock(update::portOf(*dev), QCoreApplication::applicationName().toStdString());
    if (attempt.state == core::PortLockState::Held) {
        view_.setStage(busyStage(attempt.holder));
        return false;
    }
    // Without a usable lock folder the update goes on as it did before.
    portLock_ = std::move(attempt.lock);
    return true;
}

std::set<std::string> Updater::otherControllersPresent(const devicelink::DevicePtr& loader) const {
    std::set<std::string> ports;
    // Every port another program holds, present here or not.
    for (const std::string& name : core::portLocksHeld()) {
        ports.insert(name);
        ports.insert("unknown-" + name); // a port known only by its path
    }
    if (!devicesPresent)
        return ports;
    for (const devicelink::DevicePtr& dev : devicesPresent()) {
        const std::uint16_t vid = dev->vendorId();
        const bool controller = update::vidMatches(vid, state_.NormalVid) ||
                                vid == AppState::LoaderVid || vid == AppState::AltVid;
        if (controller && dev != loader && !dev->isGone())
            ports.insert(update::journalPortOf(dev->info()));
    }
    return ports;
}

void Updater::startPendingSoon() {
    if (state_.PendingAutoStart)
        pendingStart_.start();
}

void Updater::runPendingStart() {
    // Another operation began meanwhile: its end brings us back here.
    if (!state_.PendingAutoStart || state_.OperationRunning)
        return;
    state_.PendingAutoStart = false;
    if (state_.Closing || !state_.LoaderOnline || !usable(state_.LoaderDev))
        return;
    // What the walk that claimed the loader would have shown had it started
    // the update itself; the failed run's box has set it back since.
    view_.setDeviceStatus(true);
    runUpdate();
}

void Updater::resetLoader() {
    if (!usable(state_.LoaderDev))
        return;
    ctx_.device = state_.LoaderDev;
    ctx_.holder = &state_.LoaderDev;
    UpdatePhases phases(ctx_, host_);
    const PhaseResult result = phases.reset();
    update::traceEnd(state_.LoaderDev->info(), result);
    if (result && !state_.Closing)
        restartWatch_.start();
    state_.LoaderOnline = false;
}

void Updater::endInFailure() {
    // A window that is closing shows no box; the outcome is in the trace.
    if (!state_.Closing)
        view_.showMessage(QStringLiteral("ISP fail"));
    view_.setDeviceStatus(false);
    view_.setDownloadEnabled(false);
    state_.AutoStartIsp = true;
}

} // namespace quelmar::sequence
