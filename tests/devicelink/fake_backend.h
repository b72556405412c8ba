// A scriptable stand-in for a HID backend: tests decide which devices are
// present, what each one sends and says, and which opens fail.
#pragma once

#include "devicelink/hid_backend.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quelmar::devicelink::testing {

using Bytes = std::vector<std::uint8_t>;

// What one fake device does; shared by the backend, its connections and the test.
struct FakeDevice {
    // The connection holds it while it touches the queues, the strings, onWrite and gone.
    // readCalls is atomic instead, so it can be read without the lock.
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Bytes> inputs;   // reports the device will send, oldest first
    std::vector<Bytes> written; // reports it received
    std::map<int, std::string> strings;
    // Called under the lock for each written report; may push inputs.
    std::function<void(FakeDevice&, const Bytes&)> onWrite;
    // Set by unplug(); plug() does not reset it.
    bool gone = false;
    std::atomic<int> readCalls{0};

    void send(Bytes report) {
        {
            std::lock_guard lock(mutex);
            inputs.push_back(std::move(report));
        }
        // Notified after the lock is dropped, so the woken reader does not run straight into a
        // held mutex.
        arrived.notify_all();
    }
    // Also true when nothing was ever sent, so it only tells something after a send().
    bool inputsTaken() {
        std::lock_guard lock(mutex);
        return inputs.empty();
    }
};

// Shares the device's state with the backend instead of owning it, so a test sees what was written
// even after the connection is closed, and an unplug reaches connections that are already open.
class FakeConnection : public DeviceConnection {
public:
    explicit FakeConnection(std::shared_ptr<FakeDevice> device) : device_(std::move(device)) {}

    bool write(std::span<const std::uint8_t> report) override {
        std::lock_guard lock(device_->mutex);
        if (device_->gone)
            return false;
        Bytes copy(report.begin(), report.end());
        device_->written.push_back(copy);
        // The mutex is already held here and is not recursive: a callback must push into inputs
        // directly, since send() would lock it again. The notification that follows wakes a read
        // waiting for such a reply.
        if (device_->onWrite)
            device_->onWrite(*device_, copy);
        device_->arrived.notify_all();
        return true;
    }

    ReadResult read(std::span<std::uint8_t> report, std::chrono::milliseconds timeout) override {
        ++device_->readCalls;
        std::unique_lock lock(device_->mutex);
        // The condition is tested again after each wake-up, because a write notifies even when it
        // brings no input. With a timeout of zero the call does not wait.
        device_->arrived.wait_for(lock, timeout,
                                  [&] { return device_->gone || !device_->inputs.empty(); });
        // Checked before the queue, so reports still waiting at the unplug are not delivered.
        if (device_->gone)
            return {ReadStatus::Gone, 0};
        if (device_->inputs.empty())
            return {ReadStatus::TimedOut, 0};
        const Bytes next = std::move(device_->inputs.front());
        device_->inputs.pop_front();
        // A report longer than the caller's buffer is cut and the rest is lost: 65 bytes read into
        // 64 give a size of 64.
        const std::size_t size = std::min(next.size(), report.size());
        std::copy_n(next.begin(), size, report.begin());
        return {ReadStatus::Data, size};
    }

    std::string indexedString(std::uint8_t index) override {
        std::lock_guard lock(device_->mutex);
        const auto it = device_->strings.find(index);
        error_ = it == device_->strings.end() ? "no such string" : "";
        return it == device_->strings.end() ? std::string{} : it->second;
    }

    std::string lastError() const override { return error_; }

private:
    std::shared_ptr<FakeDevice> device_;
    std::string error_;
};

// Plugging and unplugging change what enumerate() returns but announce nothing; a test calls
// notice() to send the signal. open() does not consult the present list, so any path can be
// opened.
class FakeBackend : public HidBackend {
public:
    explicit FakeBackend(bool available = true) : available_(available) {}

    bool available() const override { return available_; }

    std::vector<DeviceInfo> enumerate() override {
        ++enumerateCalls;
        return present;
    }

    std::unique_ptr<DeviceConnection> open(const DeviceInfo& info, std::string& error) override {
        ++openCalls;
        // Counts down: with failOpens at 2, two opens fail with the chosen reason and the third
        // succeeds, which also resets the recorded failure.
        if (failOpens > 0) {
            --failOpens;
            lastFailure_ = failOpensWith;
            error = failOpensWith == OpenFailure::NoAccess
                        ? "permission denied"
                        : std::string(openFailureName(failOpensWith));
            return nullptr;
        }
        lastFailure_ = OpenFailure::None;
        return std::make_unique<FakeConnection>(device(info.path));
    }

    OpenFailure lastOpenFailure() const override { return lastFailure_; }

    // The behaviour behind a path (made on first use).
    std::shared_ptr<FakeDevice> device(const std::string& path) {
        // The entry stays after an unplug, so opening the same path again meets the same queues
        // and counters.
        auto& slot = devices_[path];
        if (!slot)
            slot = std::make_shared<FakeDevice>();
        return slot;
    }

    void plug(const DeviceInfo& info) { present.push_back(info); }
    void unplug(const std::string& path) {
        std::erase_if(present, [&](const DeviceInfo& info) { return info.path == path; });
        auto dev = device(path);
        {
            // Set under the lock and then notified, so a read blocked in its wait ends at once
            // with Gone instead of running into its timeout.
            std::lock_guard lock(dev->mutex);
            dev->gone = true;
        }
        dev->arrived.notify_all();
    }
    void notice() { emit deviceNotice(); }

    std::vector<DeviceInfo> present;
    int enumerateCalls = 0;
    int openCalls = 0;
    int failOpens = 0;                                 // how many of the next opens fail
    OpenFailure failOpensWith = OpenFailure::NoAccess; // and why

private:
    bool available_;
    OpenFailure lastFailure_ = OpenFailure::None;
    std::map<std::string, std::shared_ptr<FakeDevice>> devices_;
};

} // namespace quelmar::devicelink::testing
