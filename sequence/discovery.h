// Recognises the controller in normal and loader mode among the HID devices,
// claims and releases it, shows its state and asks it into its loader.
#pragma once

#include "devicelink/hid_device_list.h"
#include "sequence/app_state.h"
#include "sequence/window_view.h"
#include "update/controller_identity.h"

#include <cstdint>
#include <functional>
#include <span>

namespace quelmar::sequence {

inline constexpr int kDeviceTag = 1000;
inline constexpr std::uint8_t kReadyCode = 3;

class Discovery {
public:
    Discovery(AppState& state, WindowView& view, devicelink::HidDeviceList& deviceList)
        : state_(state), view_(view), deviceList_(deviceList) {}

    // Starts the update of a loader that appears while one is awaited;
    // empty until the window sets it.
    std::function<void()> startUpdate;
    // The input handler bound to the normal-mode device when it is claimed;
    // the window binds its own, which forwards to handleInputReport. Unset:
    // handleInputReport itself.
    devicelink::DataHandler inputHandler;

    // The device list's events, as HidCtl raises them.
    void handleArrival(const devicelink::DevicePtr& dev);
    void handleDeviceChange();
    // Claims and shows the walked device when it is the controller.
    bool handleEnumerate(const devicelink::DevicePtr& dev, int idx);
    void handleUnplug(const devicelink::DevicePtr& dev);
    // An input report of the normal-mode controller: "ready" enables DOWNLOAD.
    void handleInputReport(devicelink::HidDevice& dev, std::uint8_t reportId,
                           std::span<const std::uint8_t> data);
    // Asks the normal-mode controller to restart into its loader.
    void requestLoader();
    // Rescans the devices now.
    void rescanDevices();

private:
    static bool holdsOther(const devicelink::DevicePtr& held, const devicelink::DevicePtr& walked);
    bool heldElsewhere(const devicelink::DevicePtr& dev);
    void takeNormal(const devicelink::DevicePtr& dev);
    void takeLoader(const devicelink::DevicePtr& dev);
    bool claim(const devicelink::DevicePtr& dev);
    static bool foundGone(const devicelink::DevicePtr& dev, bool claimed);
    void releaseAndClear(devicelink::DevicePtr& ref);
    void showDisconnected();

    AppState& state_;
    WindowView& view_;
    devicelink::HidDeviceList& deviceList_;
    // The stage text says that the controller could not be opened.
    bool noAccessShown_ = false;
};

} // namespace quelmar::sequence
