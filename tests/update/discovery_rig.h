// Discovery wired to a HID controller the way the window wires it, over any
// backend, with recording controls.
#pragma once

#include "devicelink/hid_controller.h"
#include "sequence/discovery.h"
#include "support/fake_controls.h"

#include <QCoreApplication>

#include <memory>

namespace quelmar::testing {

template <class Backend> struct DiscoveryRig {
    AppState state;
    FakeControls controls;
    Backend* backend;
    devicelink::HidController hidCtl;
    Discovery discovery{state, controls, hidCtl};
    int updates = 0;
    // What the update found when it was called.
    bool autoStartDuringUpdate = false;
    devicelink::DevicePtr loaderDuringUpdate;

    explicit DiscoveryRig(std::unique_ptr<Backend> owned)
        : backend(owned.get()), hidCtl(std::move(owned)) {
        hidCtl.onArrival = [this](const devicelink::DevicePtr& dev) {
            discovery.handleArrival(dev);
        };
        hidCtl.onDeviceChange = [this] {
            discovery.handleDeviceChange();
        };
        hidCtl.onEnumerate = [this](const devicelink::DevicePtr& dev, int idx) {
            return discovery.handleEnumerate(dev, idx);
        };
        hidCtl.onUnplug = [this](const devicelink::DevicePtr& dev) {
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
    void rescan() { hidCtl.rescanNow(); }
};

} // namespace quelmar::testing
