// A HID backend whose devices the test lists by hand: any vendor ID, any
// number of them. Records the string requests each device received.
#pragma once

#include "devicelink/hid_backend.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quelmar::testing {

// Stands in for a HID library with devices kept in memory. plug adds a FakeDevice and hands it to
// the test, enumerate lists the infos, and open matches one of them and returns a Connection
// working on that same FakeDevice. A reader may run on another thread while the test queues
// reports, so the backend's one mutex guards the list and also the queues and request records
// inside the devices.
struct FakeDevice {
    devicelink::DeviceInfo info;
    std::map<std::uint8_t, std::string> strings;  // answers by index
    std::vector<std::uint8_t> stringRequests;     // indexes asked for, in order
    std::deque<std::vector<std::uint8_t>> inputs; // reports to hand the reader, ID first
    int opens = 0;
};

class FakeHidBackend : public devicelink::HidBackend {
public:
    // Adds a device at the end of the list; `path` keeps it apart from others.
    std::shared_ptr<FakeDevice> plug(std::uint16_t vendorId, std::uint16_t productId,
                                     std::map<std::uint8_t, std::string> strings = {}) {
        auto dev = std::make_shared<FakeDevice>();
        // The counter never goes back, so a device plugged in again gets a new path: fake:2 after
        // fake:0 and fake:1, even with the same IDs.
        dev->info = {"fake:" + std::to_string(nextPath_++), vendorId, productId};
        dev->strings = std::move(strings);
        std::lock_guard lock(mutex_);
        devices_.push_back(dev);
        return dev;
    }

    // Queues an input report (report ID first) for the device's reader.
    void sendInput(const std::shared_ptr<FakeDevice>& dev, std::vector<std::uint8_t> report) {
        std::lock_guard lock(mutex_);
        dev->inputs.push_back(std::move(report));
    }

    std::vector<std::uint8_t> stringRequests(const std::shared_ptr<FakeDevice>& dev) {
        std::lock_guard lock(mutex_);
        return dev->stringRequests;
    }

    // Only takes the device off the list: later enumerate and open calls miss it, but an open
    // Connection shares ownership and goes on reading its queue without an error.
    void unplug(const std::shared_ptr<FakeDevice>& dev) {
        std::lock_guard lock(mutex_);
        std::erase(devices_, dev);
    }

    std::vector<devicelink::DeviceInfo> enumerate() override {
        std::lock_guard lock(mutex_);
        std::vector<devicelink::DeviceInfo> list;
        for (const auto& dev : devices_)
            list.push_back(dev->info);
        return list;
    }

    std::unique_ptr<devicelink::DeviceConnection> open(const devicelink::DeviceInfo& info,
                                                       std::string& error) override {
        std::lock_guard lock(mutex_);
        // Planned failures come before the lookup and use up a count even for an unlisted device.
        // With failOpens at 2, two calls fail with failOpensWith and the third searches the list.
        if (failOpens > 0) {
            --failOpens;
            lastFailure_ = failOpensWith;
            error = std::string(devicelink::openFailureName(failOpensWith));
            return nullptr;
        }
        for (const auto& dev : devices_) {
            if (dev->info == info) {
                ++dev->opens;
                lastFailure_ = devicelink::OpenFailure::None;
                return std::make_unique<Connection>(*this, dev);
            }
        }
        error = "no such device";
        lastFailure_ = devicelink::OpenFailure::Gone;
        return nullptr;
    }

    devicelink::OpenFailure lastOpenFailure() const override { return lastFailure_; }

    // How many of the next opens fail, and why.
    int failOpens = 0;
    devicelink::OpenFailure failOpensWith = devicelink::OpenFailure::NoAccess;

private:
    class Connection : public devicelink::DeviceConnection {
    public:
        Connection(FakeHidBackend& backend, std::shared_ptr<FakeDevice> dev)
            : backend_(backend), dev_(std::move(dev)) {}

        bool write(std::span<const std::uint8_t>) override { return true; }

        devicelink::ReadResult read(std::span<std::uint8_t> report,
                                    std::chrono::milliseconds timeout) override {
            {
                // Released at the end of this block, before the sleep; held any longer, it would
                // stall sendInput, enumerate and the other connections.
                std::lock_guard lock(backend_.mutex_);
                if (!dev_->inputs.empty()) {
                    const auto input = std::move(dev_->inputs.front());
                    dev_->inputs.pop_front();
                    // A report longer than the caller's buffer is cut to fit; the rest is lost, as
                    // the report has left the queue.
                    const std::size_t size = std::min(input.size(), report.size());
                    std::copy_n(input.begin(), size, report.begin());
                    return {devicelink::ReadStatus::Data, size};
                }
            }
            // Nothing queued: wait a little, as a quiet device would.
            std::this_thread::sleep_for(std::min(timeout, std::chrono::milliseconds(20)));
            // Can come before the caller's timeout is over: 500 ms is cut to a wait of about 20
            // ms, while 5 ms stays 5.
            return {devicelink::ReadStatus::TimedOut, 0};
        }

        std::string indexedString(std::uint8_t index) override {
            std::lock_guard lock(backend_.mutex_);
            // Recorded before the lookup, so a request that finds no answer and returns an empty
            // string counts too.
            dev_->stringRequests.push_back(index);
            const auto found = dev_->strings.find(index);
            return found == dev_->strings.end() ? std::string() : found->second;
        }

        std::string lastError() const override { return {}; }

    private:
        // A plain reference: the backend must outlive its connections, which lock its mutex.
        FakeHidBackend& backend_;
        std::shared_ptr<FakeDevice> dev_;
    };

    std::mutex mutex_;
    std::vector<std::shared_ptr<FakeDevice>> devices_;
    devicelink::OpenFailure lastFailure_ = devicelink::OpenFailure::None;
    int nextPath_ = 0;
};

} // namespace quelmar::testing
