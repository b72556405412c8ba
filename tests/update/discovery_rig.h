// Discovery wired to a HID device list the way the window wires it, over any
// backend, with a recording window view.
#pragma once

#include "devicelink/hid_device_list.h"
#include "sequence/discovery.h"
#include "support/fake_window_view.h"

#include <QCoreApplication>

#include <memory>

namespace quelmar::testing {

template <class Backend> struct DiscoveryRig {
    AppState state;
    FakeWindowView view;
    Backend* backend;
    devicelink::HidDeviceList deviceList;
    Discovery discovery{state, view, deviceList};
    int updates = 0;
    // What the update found when it was called.
    bool autoStartDuringUpdate = false;
    devicelink::DevicePtr loaderDuringUpdate;

    explicit DiscoveryRig(std::unique_ptr<Backend> owned)
        : backend(owned.get()), deviceList(std::move(owned)) {
        deviceList.onArrival = [this](const devicelink::DevicePtr& dev) {
            discovery.handleArrival(dev);
        };
        deviceList.onDeviceChange = [this] {
            discovery.handleDeviceChange();
        };
        deviceList.onEnumerate = [this](const devicelink::DevicePtr& dev, int idx) {
            return discovery.handleEnumerate(dev, idx);
        };
        deviceList.onUnplug = [this](const devicelink::DevicePtr& dev) {
            discovery.handleUnplug(dev);
        };
        discovery.startUpdate = [this] {
            ++updates;
            autoStartDuringUpdate = state.AutoStartIsp;
            loaderDuringUpdate = state.LoaderDev;
        };
    }

    ~DiscoveryRig() {
        // As the window does when it closes: no reader outlives the test.
        if (state.NormalDev)
            state.NormalDev->release();
        if (state.LoaderDev)
            state.LoaderDev->release();
    }

    // A rescan now, as a system notice would start it.
    void rescan() { deviceList.rescanNow(); }
};

} // namespace quelmar::testing
