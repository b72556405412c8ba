#include "sequence/update_sequence.h"

#include "core/loader_reports.h"
#include "core/timing.h"
#include "sequence/window_words.h"
#include "update/controller_identity.h"
#include "update/journal_spare.h"

#include <QCoreApplication>
#include <QString>

#include <utility>

namespace quelmar::sequence {

using update::PhaseResult;
using update::UpdatePhases;

namespace {

bool usable(const devicelink::DevicePtr& dev) {
    return dev && !dev->isGone();
}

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
    if (!imageIntact())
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
    if (!state_.NormalDev || !idsOf(state_).isNormal(*state_.NormalDev))
        return;
    if (!holdPort(state_.NormalDev))
        return;
    expected_ =
        ExpectedUnit{update::portKeyOf(state_.NormalDev->info()), state_.NormalDev->info().serial};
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
    // The serial number DOWNLOAD saw goes with this update alone: a loader
    // plugged in later may be another controller.
    const std::optional<ExpectedUnit> expected = std::exchange(expected_, std::nullopt);
    if (!usable(state_.LoaderDev) || !imageIntact())
        return;

    const devicelink::DevicePtr loader = state_.LoaderDev;
    // A loader nobody holds (one a crash left behind) is updated as before.
    if (!holdPort(loader))
        return;
    ctx_.device = loader;
    ctx_.holder = &state_.LoaderDev;

    update::JournalSpare spare;
    if (devicesPresent)
        spare.addControllers(devicesPresent(), idsOf(state_));
    update::UnitUpdate::pruneJournalFor(loader->info(), std::move(spare));
    update::UnitIdentity identity;
    if (expected && expected->port == update::portKeyOf(loader->info()))
        identity.serial = expected->serial;
    unit_.emplace(ctx_, host_, std::move(identity));

    sleepLock_.hold({QString::fromStdString(update::portOf(*loader))});
    const PhaseResult result = unit_->update();
    // Written and verified, or failed: a verdict box left open holds off
    // nothing.
    sleepLock_.hold({});
    const update::UpdateVerdict verdict = unit_->verdictOf(result);
    if (verdict.outcome == update::Outcome::Failed) {
        unit_.reset();
        portLock_.release();
        endInFailure(result, !verdict.journalEntry.isEmpty());
        return;
    }

    // The stage text is free once the verify has passed.
    if (unit_->keepBlock().restored)
        view_.setStage(QStringLiteral("Keep block restored from journal"));
    // Written and verified, so the controller is reset and works; but "ISP
    // OK" stands for a full success, and "ISP fail" would leave a working
    // controller in its loader. A box of its own says what is missing.
    if (verdict.outcome == update::Outcome::KeepBlockMissing) {
        view_.setStage(QStringLiteral("Keep block missing"));
        view_.showMessage(keepBlockMissingText());
    } else {
        view_.showMessage(QStringLiteral("ISP OK"));
    }
    // The flash is verified; a device released while the box was open gets no
    // RESET and no second verdict.
    if (ctx_.deviceStillOurs())
        resetLoader();
    unit_.reset();
    // Reset into normal mode, or gone: another program finds it up to date.
    portLock_.release();
}

bool Updater::imageIntact() {
    if (imageIntact_)
        return true;
    view_.setStage(damagedImageStage());
    return false;
}

bool Updater::holdPort(const devicelink::DevicePtr& dev) {
    if (portLock_.held())
        return true;
    core::PortLockAttempt attempt = core::takePortLock(
        update::portKeyOf(dev->info()), QCoreApplication::applicationName().toStdString());
    if (attempt.state == core::PortLockState::Held) {
        view_.setStage(busyStage(attempt.holder));
        return false;
    }
    // Without a usable lock folder the update goes on as it did before.
    portLock_ = std::move(attempt.lock);
    return true;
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
    // RESET by hand, with no update of this run before it.
    std::optional<update::UnitUpdate> alone;
    update::UnitUpdate& unit = unit_ ? *unit_ : alone.emplace(ctx_, host_, update::UnitIdentity{});
    const PhaseResult result = unit.reset();
    if (result && !state_.Closing)
        restartWatch_.start();
    state_.LoaderOnline = false;
}

void Updater::endInFailure(const PhaseResult& cause, bool keepBlockKept) {
    // A window that is closing shows no box; the outcome is in the trace.
    if (!state_.Closing)
        view_.showMessage(QStringLiteral("ISP fail"));
    view_.setDeviceStatus(false);
    view_.setDownloadEnabled(false);
    state_.AutoStartIsp = true;
    // What happened, and what to do: a re-plug brings the loader back, and
    // its automatic start tries again.
    if (!state_.Closing)
        view_.setStage(failureStage(cause, keepBlockKept));
}

} // namespace quelmar::sequence
