#include "devicelink/hid_device_list.h"

#include "devicelink/trace.h"

#include <QMetaObject>

#include <algorithm>
#include <thread>

namespace quelmar::devicelink {

Q_LOGGING_CATEGORY(lcHid, "quelmar.hid")

HidDeviceList::HidDeviceList(std::unique_ptr<HidBackend> backend, QObject* parent)
    : QObject(parent), backend_(std::move(backend)) {
    if (!backend_->available())
        return;
    connect(backend_.get(), &HidBackend::deviceNotice, this, &HidDeviceList::handleNotice);
    // Queued, so the first rescan waits until the event loop runs.
    QMetaObject::invokeMethod(
        this, [this] { handleNotice(); }, Qt::QueuedConnection);
}

HidDeviceList::~HidDeviceList() {
    // Set before the detach calls: each may run release(), which would otherwise put a fresh
    // object into the list being torn down.
    destroying_ = true;
    const std::vector<DevicePtr> listed = devices_;
    for (const DevicePtr& dev : listed)
        dev->detach();
    devices_.clear();
}

void HidDeviceList::handleNotice() {
    // No rescan inside a notice-driven one; but what such a notice told of
    // (a loader dropping off and coming back while an update or its box
    // runs) must still be seen, so one rescan follows once this one is over.
    if (inNoticeRescan_) {
        noticeMissed_ = true;
        return;
    }
    inNoticeRescan_ = true;
    noticeMissed_ = false;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inNoticeRescan_};
    rescan();
    // Queued because inNoticeRescan_ is still set here; a direct call would only mark another
    // missed notice.
    if (noticeMissed_ && !destroying_)
        QMetaObject::invokeMethod(
            this, [this] { handleNotice(); }, Qt::QueuedConnection);
}

void HidDeviceList::requireOwner(const char* what) const {
    // The list, its devices' claims and their release are the owning
    // thread's: a worker that rescans or claims would move the list under
    // the event handlers walking it.
    if (std::this_thread::get_id() != owner_)
        qFatal("HidDeviceList: %s off the owning thread", what);
}

void HidDeviceList::rescanNow() {
    requireOwner("rescan");
    if (backend_->available())
        rescan();
}

bool HidDeviceList::isListed(const DevicePtr& dev) const {
    return std::find(devices_.begin(), devices_.end(), dev) != devices_.end();
}

bool HidDeviceList::isListed(const DeviceInfo& info) const {
    return std::any_of(devices_.begin(), devices_.end(),
                       [&](const DevicePtr& dev) { return dev->info() == info; });
}

void HidDeviceList::rescan() {
    // If this run takes 5 and a handler calls rescanNow(), the nested run takes 6 and both loops
    // below stop at their next check.
    const std::uint64_t generation = ++rescanGeneration_;
    const std::vector<DeviceInfo> present = backend_->enumerate();
    bool changed = !firstRescanDone_;
    firstRescanDone_ = true;
    // Handlers pump events; once a nested rescan has run, it has acted on a
    // newer view of the devices, and ours must not undo or repeat that.
    const auto overtaken = [&] {
        return rescanGeneration_ != generation;
    };

    const std::vector<DevicePtr> snapshot = devices_;
    for (const DevicePtr& dev : snapshot) {
        if (overtaken())
            break;
        const bool listedNow =
            std::find(present.begin(), present.end(), dev->info()) != present.end();
        // Skips an object a handler has already replaced or removed. One with a lost connection is
        // dropped even though its device is present, and the arrival loop then lists that device
        // anew.
        if (!isListed(dev) || (listedNow && !dev->connectionLost()))
            continue;
        dev->markUnplugged();
        std::erase(devices_, dev);
        changed = true;
        if (onUnplug)
            onUnplug(dev);
    }

    for (const DeviceInfo& info : present) {
        if (overtaken())
            break;
        if (isListed(info))
            continue;
        auto dev = std::make_shared<HidDevice>(this, info);
        // Listed before the event, so the arrival handler can already claim it.
        devices_.push_back(dev);
        changed = true;
        if (onArrival)
            onArrival(dev);
    }

    if (changed && onDeviceChange)
        onDeviceChange();
}

int HidDeviceList::walkDevices() {
    requireOwner("walk");
    int walked = 0;
    const std::vector<DevicePtr> snapshot = devices_;
    for (const DevicePtr& dev : snapshot) {
        const auto pos = std::find(devices_.begin(), devices_.end(), dev);
        if (pos == devices_.end())
            continue;
        ++walked;
        if (!onEnumerate)
            continue;
        if (!onEnumerate(dev, static_cast<int>(pos - devices_.begin())))
            break;
    }
    return walked;
}

bool HidDeviceList::claim(const DevicePtr& dev, ClaimAttempt attempt) {
    requireOwner("claim");
    const auto pos = std::find(devices_.begin(), devices_.end(), dev);
    if (pos == devices_.end()) {
        if (dev)
            dev->openFailure_ = OpenFailure::Gone;
        return false;
    }
    DevicePtr claimed;
    return claimAt(static_cast<int>(pos - devices_.begin()), claimed, attempt);
}

bool HidDeviceList::claimAt(int idx, DevicePtr& dev, ClaimAttempt attempt) {
    requireOwner("claim");
    if (idx < 0 || idx >= static_cast<int>(devices_.size())) {
        dev = nullptr;
        return false;
    }
    dev = devices_[static_cast<std::size_t>(idx)];
    dev->openFailure_ = OpenFailure::None;
    if (dev->claimed_) {
        dev->traceFail("claim refused: already claimed");
        return false;
    }

    std::string error;
    std::unique_ptr<DeviceConnection> connection = backend_->open(dev->info(), error);
    if (!connection) {
        const OpenFailure failure = backend_->lastOpenFailure();
        dev->openFailure_ = failure;
        if (attempt == ClaimAttempt::WillRetry && openMayPass(failure))
            return false;
        dev->traceFail("claim failed: " + error);
        qCWarning(lcHid, "cannot claim %04X:%04X (%s): %s", dev->vendorId(), dev->productId(),
                  std::string(openFailureName(failure)).c_str(), error.c_str());
        return false;
    }
    dev->setConnection(std::move(connection));
    dev->claimed_ = true;
    trace::claim(dev->info());
    return true;
}

void HidDeviceList::replaceReleased(HidDevice& released) {
    if (destroying_)
        return;
    const auto pos = std::find_if(devices_.begin(), devices_.end(),
                                  [&](const DevicePtr& dev) { return dev.get() == &released; });
    if (pos == devices_.end())
        return;
    auto fresh = std::make_shared<HidDevice>(this, released.info());
    // Copying the field starts no reader; that takes setDataHandler on a claimed device.
    // hadHandler_ goes along so transfers off the UI thread stay refused.
    fresh->handler_ = released.handler_;
    fresh->hadHandler_ = released.hadHandler_.load();
    *pos = std::move(fresh);
}

} // namespace quelmar::devicelink
