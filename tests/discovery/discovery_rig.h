// Discovery wired to a HID controller the way the window wires it, over any
// backend, with recording controls.
#pragma once

#include "devicelink/discovery.h"
#include "devicelink/hid_controller.h"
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
        hidCtl.OnArrival = [this](const devicelink::DevicePtr& dev) {
            discovery.HidCtlArrival(dev);
        };
        hidCtl.OnDeviceChange = [this] {
            discovery.HidCtlDeviceChange();
        };
        hidCtl.OnEnumerate = [this](const devicelink::DevicePtr& dev, int idx) {
            return discovery.HidCtlEnumerate(dev, idx);
        };
        hidCtl.OnDeviceUnplug = [this](const devicelink::DevicePtr& dev) {
            discovery.HidCtlDeviceUnplug(dev);
        };
        discovery.runUpdate = [this] {
            ++updates;
            autoStartDuringUpdate = state.AutoStartIsp;
            loaderDuringUpdate = state.LoaderDev;
        };
    }

    ~DiscoveryRig() {
        // As the window does when it closes: no reader outlives the test.
        if (state.NormalDev)
            state.NormalDev->Release();
        if (state.LoaderDev)
            state.LoaderDev->Release();
    }

    // A rescan now, as a system notice would start it.
    void rescan() { hidCtl.DeviceChange(); }
};

} // namespace quelmar::testing
