// A HID device as the window's handlers see it: identity, a tag for the
// caller, report transfer and USB strings. Objects are shared; once released
// or unplugged an object only ever reports failure, so a stale reference
// cannot reach a device that is no longer ours.
//
// Threads: claims, handlers, release and unplug belong to the UI thread. A
// device without a data handler may transfer from one other thread while
// the UI thread releases it or marks it unplugged: a transfer holds its own
// reference to the connection, which closes when the last transfer on it has
// returned.
#pragma once

#include "devicelink/hid_backend.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace quelmar::devicelink {

class HidDeviceList;
class HidDevice;
class InputReader;
using DevicePtr = std::shared_ptr<HidDevice>;

// Input report handler: runs on the UI thread; `data` is the report without
// its ID. The reader waits until it has returned.
using DataHandler =
    std::function<void(HidDevice& dev, std::uint8_t reportId, std::span<const std::uint8_t> data)>;

class HidDevice : public std::enable_shared_from_this<HidDevice> {
public:
    HidDevice(HidDeviceList* owner, DeviceInfo info);
    ~HidDevice();
    HidDevice(const HidDevice&) = delete;
    HidDevice& operator=(const HidDevice&) = delete;

    std::uint16_t vendorId() const { return info_.vendorId; }
    std::uint16_t productId() const { return info_.productId; }
    const DeviceInfo& info() const { return info_; }

    int userTag() const { return userTag_; }
    void setUserTag(int tag) { userTag_ = tag; }

    // Assigning a handler on a claimed device starts its one reader thread;
    // a later assignment swaps the handler and starts no second thread. Only
    // on the UI thread: elsewhere it ends the program. A device that has had
    // a handler transfers on the UI thread alone; elsewhere its transfers are
    // refused (Failed, a FAIL line), as its reader's queue is the UI
    // thread's to use.
    void setDataHandler(DataHandler handler);
    const DataHandler& dataHandler() const { return handler_; }

    // Synchronous transfer of one whole report, report ID first. Write: true
    // when the report went out. Read: waits at most timing::kReadTimeout.
    bool writeReport(std::span<const std::uint8_t> report);
    ReadResult readReport(std::span<std::uint8_t> report);
    // A read that may well get nothing: waits at most `timeout`, and a
    // time-out is an answer, not a failure, so it leaves no FAIL line.
    ReadResult pollReport(std::span<std::uint8_t> report, std::chrono::milliseconds timeout);

    // The USB string at `index`; empty for index 0, an unclaimed device or a
    // failed request.
    std::string indexedString(std::uint8_t index);

    // Stops and joins the reader, closes the device and ends the claim. A
    // device still plugged in is replaced in the device list by a fresh,
    // unclaimed object. Safe to call more than once and from inside handlers.
    void release();

    bool isClaimed() const;
    // Why the last claim of this object could not open the device; None
    // when it could or was refused for another reason.
    OpenFailure openFailure() const { return openFailure_; }
    bool isPluggedIn() const { return pluggedIn_; }
    // Released or unplugged: this object will never transfer again.
    bool isGone() const { return released_ || !pluggedIn_; }
    // A transfer failed as if the device had left the bus. A device that
    // comes back on the same port is listed under the same path, so the next
    // rescan takes this object as unplugged and lists the device anew.
    bool connectionLost() const { return connectionLost_; }

private:
    friend class HidDeviceList;

    // The connection to transfer on, or null with the reason in `why`.
    std::shared_ptr<DeviceConnection> usableConnection(std::string& why) const;
    void setConnection(std::shared_ptr<DeviceConnection> connection);
    // A vanished device: stops the reader, closes the connection, forgets
    // the device list. The object stays readable for the unplug event.
    void markUnplugged();
    // The device list is going away: release, then forget it.
    void detach();
    void stopReader();
    // UI-thread side of the reader's hand-over.
    void deliverReport(std::uint64_t ticket, const std::vector<std::uint8_t>& report);
    enum class InputKind { Read, Delivered };
    ReadResult timedRead(std::span<std::uint8_t> report, std::chrono::milliseconds timeout,
                         bool timeoutFails);
    void traceIn(std::span<const std::uint8_t> report, InputKind kind) const;
    void traceFail(const std::string& reason) const;
    bool onUiThread() const;
    // False, with the reason, for a transfer off the UI thread on a device
    // that has had a data handler.
    bool transferAllowedHere(std::string& why) const;

    HidDeviceList* owner_; // null once unplugged, released or detached
    DeviceInfo info_;
    int userTag_ = 0;
    std::atomic<bool> pluggedIn_ = true;
    std::atomic<bool> claimed_ = false;
    std::atomic<bool> released_ = false;
    std::atomic<bool> connectionLost_ = false;
    OpenFailure openFailure_ = OpenFailure::None;
    DataHandler handler_;
    mutable std::mutex connectionMutex_;
    std::shared_ptr<DeviceConnection> connection_; // under connectionMutex_
    std::unique_ptr<InputReader> reader_;          // UI thread only
    // Objects are made by the device list, on the UI thread.
    const std::thread::id uiThread_ = std::this_thread::get_id();
    // A data handler was set once: from then on the device is the UI thread's.
    std::atomic<bool> hadHandler_ = false;
};

} // namespace quelmar::devicelink
