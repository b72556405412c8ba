// A controller over a fake backend, with every event written down as text.
#pragma once

#include "devicelink/hid_controller.h"
#include "support/fake_hid_backend.h"

#include <QStringList>
#include <QTest>

#include <memory>

namespace quelmar::devicelink::testing {

using quelmar::testing::Bytes;
using quelmar::testing::FakeDevice;
using quelmar::testing::FakeHidBackend;

// Tests that give only a path get devices with equal ids, told apart by path alone.
inline DeviceInfo fakeInfo(const std::string& path, std::uint16_t vid = 0x3A51,
                           std::uint16_t pid = 0x0001) {
    return {path, vid, pid, {}, {}};
}

inline QString pathOf(const DevicePtr& dev) {
    return QString::fromStdString(dev->info().path);
}

// Each callback of the controller is first written into events and then passed to the rig's own
// hook, so a test can check the order of events and still react to them. The callbacks capture
// this, so the rig must stay at one address.
struct ControllerRig {
    explicit ControllerRig(std::vector<DeviceInfo> present, bool available = true) {
        // The fake is filled before the controller takes it over, so the first scan already finds
        // the devices. The raw pointer kept in backend lets the test steer it afterwards.
        auto fake = std::make_unique<FakeHidBackend>(available);
        fake->present = std::move(present);
        backend = fake.get();
        controller = std::make_unique<HidController>(std::move(fake));
        controller->onUnplug = [this](const DevicePtr& dev) {
            events << "unplug " + pathOf(dev);
            if (onUnplug)
                onUnplug(dev);
        };
        controller->onArrival = [this](const DevicePtr& dev) {
            events << "arrival " + pathOf(dev);
            if (onArrival)
                onArrival(dev);
        };
        controller->onDeviceChange = [this] {
            events << "change";
        };
    }

    QStringList listed() const {
        QStringList paths;
        for (const DevicePtr& dev : controller->devices())
            paths << pathOf(dev);
        return paths;
    }

    // Waits for the first rescan to list the devices, then claims the first.
    DevicePtr listAndClaimFirst() {
        // Read once before the wait, which runs the event loop while the controller scans. After
        // 10 seconds without a match the result is null.
        const std::size_t expected = backend->present.size();
        if (!QTest::qWaitFor([&] { return controller->devices().size() == expected; }, 10000))
            return nullptr;
        return claim(0);
    }

    DevicePtr claim(int idx) {
        DevicePtr dev;
        // Null when the claim is refused, so callers need a single check.
        return controller->claimAt(idx, dev) ? dev : nullptr;
    }

    FakeHidBackend* backend = nullptr; // owned by the controller
    std::unique_ptr<HidController> controller;
    QStringList events;
    std::function<void(const DevicePtr&)> onUnplug;
    std::function<void(const DevicePtr&)> onArrival;
};

} // namespace quelmar::devicelink::testing
