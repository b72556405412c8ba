// Keeps the list of HID devices and raises its events on the thread that
// owns it: rescans (unplug, arrival, change), walks and claims. Every
// program has one: the window, the command-line updater and the station.
#pragma once

#include "devicelink/hid_backend.h"
#include "devicelink/hid_device.h"
#include "devicelink/mailbox.h"

#include <QLoggingCategory>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace quelmar::devicelink {

// Claims that fail go to stderr under "quelmar.hid", with their reason.
Q_DECLARE_LOGGING_CATEGORY(lcHid)

// Whether the caller tries again when a claim fails. A failure that may pass
// (see openMayPass) is traced and logged only on the final attempt, so a
// retried claim leaves one FAIL line, not one per attempt.
enum class ClaimAttempt { Final, WillRetry };

class HidDeviceList : public QObject {
    Q_OBJECT
public:
    // Posts the initial device-change notice unless the backend is unavailable;
    // it is handled once the event loop runs.
    explicit HidDeviceList(std::unique_ptr<HidBackend> backend, QObject* parent = nullptr);
    ~HidDeviceList() override;

    // Events; any may be empty.
    std::function<void(const DevicePtr&)> onUnplug;
    std::function<void(const DevicePtr&)> onArrival;
    std::function<void()> onDeviceChange;
    std::function<bool(const DevicePtr&, int idx)> onEnumerate;

    // Rescans, walks and claims belong to the thread that made the list:
    // elsewhere they end the program.

    // Rescans at once: unplug events, arrival events, then one change event if
    // anything changed (always on the first rescan).
    void rescanNow();

    // Raises onEnumerate for each plugged-in device in list order; false from
    // the handler stops the walk. Returns the number of devices walked.
    int walkDevices();

    // Claims (opens) the device at `idx`, in one attempt that never waits.
    // False when it is claimed already or cannot be opened (then
    // dev->openFailure() says why); `dev` is the device at `idx` either way
    // (null when idx is out of range). Retries belong to whoever owns the
    // event loop (ClaimRetry), which keeps handling events in between.
    bool claimAt(int idx, DevicePtr& dev, ClaimAttempt attempt = ClaimAttempt::Final);
    // Claims `dev` wherever it stands in the list. False as claimAt, and
    // when it is no longer listed (then its openFailure() is Gone).
    bool claim(const DevicePtr& dev, ClaimAttempt attempt = ClaimAttempt::Final);

    // The current list.
    const std::vector<DevicePtr>& devices() const { return devices_; }
    HidBackend& backend() { return *backend_; }

private:
    friend class HidDevice;
    // Reader threads hand their reports to the UI thread through this, in a
    // way race checkers can follow.
    Mailbox& mailbox() { return mailbox_; }
    // A system notice: rescans unless a notice-driven rescan is running, in
    // which case one rescan follows that one.
    void handleNotice();
    void rescan();
    // Puts a fresh unclaimed object where `released` stood in the list.
    void replaceReleased(HidDevice& released);
    bool isListed(const DevicePtr& dev) const;
    bool isListed(const DeviceInfo& info) const;
    void requireOwner(const char* what) const;

    std::unique_ptr<HidBackend> backend_;
    std::vector<DevicePtr> devices_;
    bool firstRescanDone_ = false;
    bool inNoticeRescan_ = false;
    // A notice came while a notice-driven rescan ran.
    bool noticeMissed_ = false;
    bool destroying_ = false;
    // Counts rescans; a rescan whose handlers ran a nested one stops using its
    // own, older view of the devices present.
    std::uint64_t rescanGeneration_ = 0;
    Mailbox mailbox_;
    const std::thread::id owner_ = std::this_thread::get_id();
};

} // namespace quelmar::devicelink
