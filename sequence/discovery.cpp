#include "sequence/discovery.h"

#include "core/port_lock.h"
#include "core/timing.h"
#include "devicelink/claim_retry.h"
#include "sequence/window_host.h"
#include "sequence/window_words.h"
#include "update/controller_identity.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <unistd.h>

namespace quelmar::sequence {

using devicelink::DevicePtr;
using devicelink::HidDevice;

namespace {

const QString kConnected = QStringLiteral("  Connected");
const QString kDisconnected = QStringLiteral("DisConnected");
const QString kBlank = QStringLiteral(" ");

} // namespace

void Discovery::handleArrival(const DevicePtr&) {
    view_.processPendingMessages();
}

void Discovery::handleDeviceChange() {
    deviceList_.walkDevices();
}

bool Discovery::handleEnumerate(const DevicePtr& dev, int) {
    view_.processPendingMessages();
    // A device that vanished while messages were handled can never be used
    // again; taking it would show a controller that is not there.
    if (!dev || dev->isGone())
        return true;

    const update::ControllerIds ids = idsOf(state_);
    // The alternative ID is never claimed.
    if ((ids.isNormal(*dev) || ids.isLoader(*dev)) && heldElsewhere(dev))
        return true;
    if (ids.isNormal(*dev)) {
        if (holdsOther(state_.NormalDev, dev))
            return true;
        takeNormal(dev);
    } else if (ids.isLoader(*dev)) {
        if (holdsOther(state_.LoaderDev, dev))
            return true;
        takeLoader(dev);
    }
    return true;
}

// Another program is updating the controller on this port: opening it as it
// restarts, into its loader or back, would take it from that program. Left
// alone, with Label4 naming the holder; this window's own lock (taken at
// DOWNLOAD) names this process.
bool Discovery::heldElsewhere(const DevicePtr& dev) {
    const auto holder = core::portLockHolder(update::portKeyOf(dev->info()));
    if (!holder || holder->pid == ::getpid())
        return false;
    view_.setStage(busyStage(*holder));
    return true;
}

// One controller of each mode is shown; a second one of the same mode stays
// unclaimed and untagged, so its unplug leaves the shown one alone.
bool Discovery::holdsOther(const DevicePtr& held, const DevicePtr& walked) {
    return held && held != walked && !held->isGone();
}

// A listing can still hold a device for a moment after it left the bus; its
// claim finds it gone. Such a device is no controller of ours: nothing of it
// is taken or shown, and a pending automatic start stays as it was.
bool Discovery::foundGone(const DevicePtr& dev, bool claimed) {
    return !claimed && dev->openFailure() == devicelink::OpenFailure::Gone;
}

void Discovery::takeNormal(const DevicePtr& dev) {
    // Passed again after an earlier walk took it. The listing may still hold
    // it after it has left for its loader, so this says nothing of whether it
    // restarted: a loader shown keeps the display, and the flags below
    // (DOWNLOAD's automatic start among them) stay as they are.
    const bool takenBefore = dev == state_.NormalDev && dev->isClaimed();
    if (takenBefore && state_.LoaderDev)
        return;
    // Fails when an earlier walk claimed it; the rest runs anyway.
    if (foundGone(dev, claim(dev)))
        return;
    view_.setProductId(update::hex4(dev->productId()));
    state_.NormalDev = dev;
    dev->setUserTag(kDeviceTag);
    if (inputHandler) {
        dev->setDataHandler(inputHandler);
    } else {
        dev->setDataHandler(
            [this](HidDevice& from, std::uint8_t reportId, std::span<const std::uint8_t> data) {
                handleInputReport(from, reportId, data);
            });
    }
    state_.DataEnabled = true;
    view_.setConnection(Lamp::Normal, kConnected);

    // A text with no version leaves the display alone.
    if (const auto version =
            update::versionFromText(dev->indexedString(update::kVersionStringIndex)))
        view_.setDeviceVersion(*version);

    if (takenBefore)
        return;
    state_.LoaderOnline = false;
    state_.AutoStartIsp = false;
    state_.PendingRescan = false;
}

void Discovery::takeLoader(const DevicePtr& dev) {
    // Passed again after an earlier walk took it: its display is refreshed
    // while it is online, nothing more. The listing may still hold it after
    // RESET sent it off, and a second look at a loader whose update has
    // ended does not start another.
    if (dev == state_.LoaderDev && dev->isClaimed()) {
        if (state_.LoaderOnline) {
            view_.setConnection(Lamp::Loader, kConnected);
            view_.setDeviceStatus(true);
        }
        return;
    }
    const bool claimedNow = claim(dev);
    if (foundGone(dev, claimedNow))
        return;
    state_.LoaderDev = dev;
    dev->setUserTag(kDeviceTag);
    view_.setConnection(Lamp::Loader, kConnected);
    state_.DeviceReady = false;
    state_.LoaderOnline = true;
    state_.PendingRescan = false;
    view_.setDeviceStatus(true);
    // Only a loader claimed now is updated; one that cannot be opened keeps
    // a pending automatic start for the walk that claims it.
    if (!claimedNow)
        return;

    // The update runs inside this walk; AutoStartIsp stays set until it has
    // returned. A loader claimed while another operation or its box runs is
    // started once that has ended (the update looks at PendingAutoStart on
    // its way out).
    if (state_.AutoStartIsp && startUpdate) {
        if (!state_.OperationRunning)
            startUpdate();
        else
            state_.PendingAutoStart = true;
    }
    state_.AutoStartIsp = false;
}

// Messages handled at the start of the walk step may have rescanned, moving
// the list under the walk's index: the walked device is claimed where it is now.
//
// An open refused right after the device appeared (udev still applying its
// permissions) is tried again a few times. The walk waits for the outcome,
// as what it shows next depends on it, but the window handles its messages
// meanwhile: the wait sleeps in the event loop until the retry's timer.
bool Discovery::claim(const DevicePtr& dev) {
    devicelink::ClaimRetry retry(deviceList_, dev, timing::kOpenRetryDelay);
    std::optional<bool> outcome;
    retry.start([&outcome](bool claimed) { outcome = claimed; });
    while (!outcome)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    const bool claimedNow = *outcome;
    if (claimedNow) {
        // Access was granted meanwhile (rules installed and re-applied).
        if (std::exchange(noAccessShown_, false))
            view_.setStage(kBlank);
    } else if (dev->openFailure() == devicelink::OpenFailure::NoAccess) {
        view_.setStage(noAccessStage());
        noAccessShown_ = true;
    }
    return claimedNow;
}

void Discovery::handleUnplug(const DevicePtr& dev) {
    view_.processPendingMessages();
    if (!dev)
        return;
    if (!idsOf(state_).isController(*dev) || dev->userTag() != kDeviceTag)
        return;

    // The normal-mode identity's removal, handled only after its loader was
    // taken (the listing held it a while): the loader, its display and its
    // update stay; only the version shown was the normal identity's.
    if (dev == state_.NormalDev && state_.LoaderDev && !state_.LoaderDev->isGone()) {
        releaseAndClear(state_.NormalDev);
        view_.setDeviceVersion(kBlank);
        return;
    }
    // Whichever claimed device vanished, both references are let go.
    if (state_.NormalDev) {
        releaseAndClear(state_.NormalDev);
        showDisconnected();
    }
    if (state_.LoaderDev) {
        releaseAndClear(state_.LoaderDev);
        showDisconnected();
        view_.setDeviceStatus(false);
        view_.setDownloadEnabled(false);
        state_.AutoStartIsp = true;
    }
}

void Discovery::releaseAndClear(DevicePtr& ref) {
    ref->release();
    ref.reset();
}

void Discovery::showDisconnected() {
    view_.setConnection(Lamp::None, kDisconnected);
    state_.DeviceReady = false;
    view_.setProgress(view_.progressMin());
    view_.setStage(kBlank);
    noAccessShown_ = false;
    view_.setDeviceVersion(kBlank);
    view_.setDownloadEnabled(false);
}

void Discovery::handleInputReport(HidDevice&, std::uint8_t, std::span<const std::uint8_t> data) {
    if (!state_.DataEnabled)
        return;
    // A short report overwrites only its own bytes; byte 1 may be an older one.
    const std::size_t count = std::min(data.size(), state_.DataBuf.size());
    std::copy_n(data.begin(), count, state_.DataBuf.begin());
    if (state_.DataBuf[1] == kReadyCode) {
        state_.DeviceReady = true;
        view_.setDeviceStatus(true);
        view_.setDownloadEnabled(true);
    }
}

void Discovery::requestLoader() {
    const DevicePtr dev = state_.NormalDev;
    if (!dev)
        return;
    if (!idsOf(state_).takesLoaderRequest(*dev))
        return;
    update::requestLoader(*dev);
}

void Discovery::rescanDevices() {
    deviceList_.rescanNow();
}

} // namespace quelmar::sequence
