// A HID device list over a fake backend, with every event written down as text.
#pragma once

#include "devicelink/hid_device_list.h"
#include "support/fake_hid_backend.h"

#include <QStringList>
#include <QTest>

#include <memory>

namespace quelmar::devicelink::testing {

using quelmar::testing::Bytes;
using quelmar::testing::FakeDevice;
using quelmar::testing::FakeHidBackend;

// The two trailing fields stay empty; the path is what tells devices with default ids apart.
inline DeviceInfo fakeInfo(const std::string& path, std::uint16_t vid = 0x3A51,
                           std::uint16_t pid = 0x0001) {
    return {path, vid, pid, {}, {}};
}

inline QString pathOf(const DevicePtr& dev) {
    return QString::fromStdString(dev->info().path);
}

// Stands between the device list and a test: the list's callbacks land here, become lines such as
// "unplug a" in events, and then go on to the hook the test set, if there is one. The lambdas hold
// this, so do not move a rig once it is built.
struct DeviceListRig {
    explicit DeviceListRig(std::vector<DeviceInfo> present, bool available = true) {
        auto fake = std::make_unique<FakeHidBackend>(available);
        fake->present = std::move(present);
        // Taken before the move below, after which the local pointer is null.
        backend = fake.get();
        deviceList = std::make_unique<HidDeviceList>(std::move(fake));
        deviceList->onUnplug = [this](const DevicePtr& dev) {
            events << "unplug " + pathOf(dev);
            // Looked up at each event, so a test may set or change its hook at any time after
            // construction.
            if (onUnplug)
                onUnplug(dev);
        };
        deviceList->onArrival = [this](const DevicePtr& dev) {
            events << "arrival " + pathOf(dev);
            if (onArrival)
                onArrival(dev);
        };
        deviceList->onDeviceChange = [this] {
            events << "change";
        };
    }

    QStringList listed() const {
        QStringList paths;
        for (const DevicePtr& dev : deviceList->devices())
            paths << pathOf(dev);
        return paths;
    }

    // Waits for the first rescan to list the devices, then claims the first.
    DevicePtr listAndClaimFirst() {
        // Fixed before the wait, which handles events until the list has as many devices or 10
        // seconds have passed; a timeout gives null.
        const std::size_t expected = backend->present.size();
        if (!QTest::qWaitFor([&] { return deviceList->devices().size() == expected; }, 10000))
            return nullptr;
        return claim(0);
    }

    DevicePtr claim(int idx) {
        DevicePtr dev;
        // A refused claim gives null, whatever claimAt left in dev.
        return deviceList->claimAt(idx, dev) ? dev : nullptr;
    }

    FakeHidBackend* backend = nullptr; // owned by the device list
    std::unique_ptr<HidDeviceList> deviceList;
    QStringList events;
    std::function<void(const DevicePtr&)> onUnplug;
    std::function<void(const DevicePtr&)> onArrival;
};

} // namespace quelmar::devicelink::testing
