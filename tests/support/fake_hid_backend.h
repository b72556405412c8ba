// A HID backend whose devices the test lists and scripts by hand: any vendor
// ID, any number of them, each with the reports it will send, the strings it
// answers and a record of what it was sent and asked. It counts rescans and
// opens, can refuse the next opens, and can pretend the HID library is missing.
#pragma once

#include "devicelink/hid_backend.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quelmar::testing {

using Bytes = std::vector<std::uint8_t>;

// What one fake device does; shared by the backend, its connections (used
// from reader threads) and the test, so everything below `mutex` is read and
// written under it.
struct FakeDevice {
    devicelink::DeviceInfo info; // as listed

    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Bytes> inputs;                    // reports it will send, report ID first
    std::vector<Bytes> written;                  // reports it received
    std::map<std::uint8_t, std::string> strings; // answers by index
    std::vector<std::uint8_t> stringRequests;    // indexes asked for, in order
    // Called under the lock for each written report; may push inputs.
    std::function<void(FakeDevice&, const Bytes&)> onWrite;
    bool gone = false;            // unplugged: reads say Gone, writes and opens fail
    bool instantTimeouts = false; // a read that would wait for nothing returns at once
    int opens = 0;
    std::atomic<int> readCalls{0};

    // Queues an input report for whoever reads next.
    void send(Bytes report) {
        {
            std::lock_guard lock(mutex);
            inputs.push_back(std::move(report));
        }
        arrived.notify_all();
    }
    bool inputsTaken() {
        std::lock_guard lock(mutex);
        return inputs.empty();
    }
    std::vector<std::uint8_t> requestedStrings() {
        std::lock_guard lock(mutex);
        return stringRequests;
    }
    void vanish() {
        {
            std::lock_guard lock(mutex);
            gone = true;
        }
        arrived.notify_all();
    }
};

class FakeConnection : public devicelink::DeviceConnection {
public:
    explicit FakeConnection(std::shared_ptr<FakeDevice> device) : device_(std::move(device)) {}

    bool write(std::span<const std::uint8_t> report) override {
        std::lock_guard lock(device_->mutex);
        if (device_->gone) {
            error_ = "device gone";
            return false;
        }
        Bytes copy(report.begin(), report.end());
        device_->written.push_back(copy);
        if (device_->onWrite)
            device_->onWrite(*device_, copy);
        device_->arrived.notify_all();
        return true;
    }

    devicelink::ReadResult read(std::span<std::uint8_t> report,
                                std::chrono::milliseconds timeout) override {
        ++device_->readCalls;
        std::unique_lock lock(device_->mutex);
        if (!device_->instantTimeouts)
            device_->arrived.wait_for(lock, timeout,
                                      [&] { return device_->gone || !device_->inputs.empty(); });
        if (device_->gone)
            return {devicelink::ReadStatus::Gone, 0};
        if (device_->inputs.empty())
            return {devicelink::ReadStatus::TimedOut, 0};
        const Bytes next = std::move(device_->inputs.front());
        device_->inputs.pop_front();
        const std::size_t size = std::min(next.size(), report.size());
        std::copy_n(next.begin(), size, report.begin());
        return {devicelink::ReadStatus::Data, size};
    }

    std::string indexedString(std::uint8_t index) override {
        std::lock_guard lock(device_->mutex);
        device_->stringRequests.push_back(index);
        const auto found = device_->strings.find(index);
        error_ = found == device_->strings.end() ? "no such string" : "";
        return found == device_->strings.end() ? std::string() : found->second;
    }

    std::string lastError() const override { return error_; }

private:
    std::shared_ptr<FakeDevice> device_;
    std::string error_;
};

// The device list, the counters and the devices' behaviour belong to the
// test's (UI) thread; only the devices themselves are shared with readers.
class FakeHidBackend : public devicelink::HidBackend {
public:
    explicit FakeHidBackend(bool available = true) : available_(available) {}

    bool available() const override { return available_; }

    std::vector<devicelink::DeviceInfo> enumerate() override {
        ++enumerateCalls;
        return present;
    }

    std::unique_ptr<devicelink::DeviceConnection> open(const devicelink::DeviceInfo& info,
                                                       std::string& error) override {
        ++openCalls;
        if (failOpens > 0) {
            --failOpens;
            lastFailure_ = failOpensWith;
            error = failOpensWith == devicelink::OpenFailure::NoAccess
                        ? "permission denied"
                        : std::string(devicelink::openFailureName(failOpensWith));
            return nullptr;
        }
        const std::shared_ptr<FakeDevice> dev = device(info.path);
        std::lock_guard lock(dev->mutex);
        if (dev->gone) {
            lastFailure_ = devicelink::OpenFailure::Gone;
            error = "no such device";
            return nullptr;
        }
        ++dev->opens;
        lastFailure_ = devicelink::OpenFailure::None;
        return std::make_unique<FakeConnection>(dev);
    }

    devicelink::OpenFailure lastOpenFailure() const override { return lastFailure_; }

    // The behaviour behind a path (made on first use).
    std::shared_ptr<FakeDevice> device(const std::string& path) {
        auto& slot = devices_[path];
        if (!slot) {
            slot = std::make_shared<FakeDevice>();
            slot->info.path = path;
        }
        return slot;
    }

    // Lists a device at the end, as given; a path plugged again is a new device.
    void plug(const devicelink::DeviceInfo& info) {
        auto& slot = devices_[info.path];
        if (slot && slot->gone)
            slot.reset();
        device(info.path)->info = info;
        present.push_back(info);
    }
    // Lists a device at the end under a path of its own.
    std::shared_ptr<FakeDevice> plug(std::uint16_t vendorId, std::uint16_t productId,
                                     std::map<std::uint8_t, std::string> strings = {}) {
        const devicelink::DeviceInfo info{
            "fake:" + std::to_string(nextPath_++), vendorId, productId, {}, {}};
        plug(info);
        const std::shared_ptr<FakeDevice> dev = device(info.path);
        std::lock_guard lock(dev->mutex);
        dev->strings = std::move(strings);
        return dev;
    }

    // Takes a device off the list; what still holds it finds it gone.
    void unplug(const std::string& path) {
        std::erase_if(present,
                      [&](const devicelink::DeviceInfo& info) { return info.path == path; });
        device(path)->vanish();
    }
    void unplug(const std::shared_ptr<FakeDevice>& dev) { unplug(dev->info.path); }

    void sendInput(const std::shared_ptr<FakeDevice>& dev, Bytes report) {
        dev->send(std::move(report));
    }
    std::vector<std::uint8_t> stringRequests(const std::shared_ptr<FakeDevice>& dev) {
        return dev->requestedStrings();
    }

    // The system's notice that devices came or went.
    void notice() { emit deviceNotice(); }

    std::vector<devicelink::DeviceInfo> present;
    int enumerateCalls = 0;
    int openCalls = 0;
    int failOpens = 0; // how many of the next opens fail
    devicelink::OpenFailure failOpensWith = devicelink::OpenFailure::NoAccess; // and why

private:
    bool available_;
    devicelink::OpenFailure lastFailure_ = devicelink::OpenFailure::None;
    std::map<std::string, std::shared_ptr<FakeDevice>> devices_;
    int nextPath_ = 0;
};

} // namespace quelmar::testing
