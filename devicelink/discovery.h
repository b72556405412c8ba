// Recognises the controller in normal and loader mode among the HID devices,
// claims and releases it, shows its state and asks it into its loader.
#pragma once

#include "app/app_state.h"
#include "app/controls.h"
#include "devicelink/hid_controller.h"

#include <cstdint>
#include <functional>
#include <span>

namespace quelmar {

inline constexpr int DEVICE_TAG = 1000;
inline constexpr std::uint8_t VERSION_STRING_INDEX = 200;
inline constexpr std::uint8_t ENTER_LOADER_STRING_INDEX = 0xFE;
inline constexpr std::uint8_t READY_CODE = 3;

class Discovery {
public:
    Discovery(AppState& state, Controls& controls, devicelink::HidController& hidCtl)
        : state_(state), controls_(controls), hidCtl_(hidCtl) {}

    // The update's entry point (bISPClick); empty until the window sets it.
    std::function<void()> runUpdate;

    void HidCtlArrival(const devicelink::DevicePtr& dev);
    void HidCtlDeviceChange();
    bool HidCtlEnumerate(const devicelink::DevicePtr& dev, int idx);
    void HidCtlDeviceUnplug(const devicelink::DevicePtr& dev);
    void HidDevData(devicelink::HidDevice& dev, std::uint8_t reportId,
                    std::span<const std::uint8_t> data);
    void btEnterISPClick();
    void btHIDEnumClick();

private:
    static bool holdsOther(const devicelink::DevicePtr& held, const devicelink::DevicePtr& walked);
    void takeNormal(const devicelink::DevicePtr& dev, int idx);
    void takeLoader(const devicelink::DevicePtr& dev, int idx);
    void claim(const devicelink::DevicePtr& dev, int idx);
    void releaseAndClear(devicelink::DevicePtr& ref);
    void showDisconnected();

    AppState& state_;
    Controls& controls_;
    devicelink::HidController& hidCtl_;
    // The stage text says that the controller could not be opened.
    bool noAccessShown_ = false;
};

} // namespace quelmar
