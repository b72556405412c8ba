// The hidapi backend's system on Windows. hidapi's paths are the HID
// collection's device interface; SetupAPI leads from it to its device node,
// up through its parents to the USB device, whose location path names the
// USB port (hidapi gives none), in the form Linux names one
// (core::portFromLocationPath). Notices come from RegisterDeviceNotification
// for the HID interface class, to a message-only window on the event loop.
// Windows tells neither who holds a device nor why an open failed beyond
// hidapi's own words.
#include "devicelink/hid_platform.h"

#include "core/port_key.h"
#include "core/timing.h"
#include "core/windows_api.h"

#include <QTimer>

// clang-format off
#include <windows.h>
#include <cfgmgr32.h>
#include <dbt.h>
#include <setupapi.h>
// clang-format on

#include <string>
#include <vector>

namespace quelmar::devicelink::platform {

namespace {

// GUID_DEVINTERFACE_HID, the interface class of every HID collection.
constexpr GUID kHidInterface = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

// The device node behind a device interface's path.
bool nodeOfInterface(const std::wstring& path, DEVINST& node) {
    const HDEVINFO set = ::SetupDiCreateDeviceInfoList(nullptr, nullptr);
    if (set == INVALID_HANDLE_VALUE)
        return false;
    SP_DEVICE_INTERFACE_DATA entry{};
    entry.cbSize = sizeof entry;
    SP_DEVINFO_DATA info{};
    info.cbSize = sizeof info;
    DWORD needed = 0;
    // Asked without a buffer for the detail: the node comes all the same.
    const bool found =
        ::SetupDiOpenDeviceInterfaceW(set, path.c_str(), 0, &entry) &&
        (::SetupDiGetDeviceInterfaceDetailW(set, &entry, nullptr, 0, &needed, &info) ||
         ::GetLastError() == ERROR_INSUFFICIENT_BUFFER);
    if (found)
        node = info.DevInst;
    ::SetupDiDestroyDeviceInfoList(set);
    return found;
}

std::wstring instanceIdOf(DEVINST node) {
    wchar_t id[MAX_DEVICE_ID_LEN + 1] = {};
    if (::CM_Get_Device_IDW(node, id, MAX_DEVICE_ID_LEN, 0) != CR_SUCCESS)
        return {};
    return id;
}

// The first of a node's location paths, empty when it has none.
std::string locationPathOf(DEVINST node) {
    ULONG type = 0;
    ULONG size = 0;
    if (::CM_Get_DevNode_Registry_PropertyW(node, CM_DRP_LOCATION_PATHS, &type, nullptr, &size,
                                            0) != CR_BUFFER_SMALL ||
        size == 0)
        return {};
    std::vector<wchar_t> paths(size / sizeof(wchar_t) + 2, L'\0');
    if (::CM_Get_DevNode_Registry_PropertyW(node, CM_DRP_LOCATION_PATHS, &type, paths.data(), &size,
                                            0) != CR_SUCCESS)
        return {};
    return core::windows::narrow(paths.data()); // the first of the list
}

// Tells the event loop of device interfaces coming and going. The window
// is message-only: notices of an interface class reach one as they reach
// any window.
class DeviceNotices : public QObject {
public:
    explicit DeviceNotices(std::function<void()> changed) : changed_(std::move(changed)) {
        settle_.setSingleShot(true);
        settle_.setInterval(timing::kNoticeSettle);
        connect(&settle_, &QTimer::timeout, this, [this] { changed_(); });
    }
    ~DeviceNotices() override {
        if (registration_)
            ::UnregisterDeviceNotification(registration_);
        if (window_)
            ::DestroyWindow(window_);
    }

    bool start() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &DeviceNotices::windowProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClass;
        ::RegisterClassW(&windowClass);
        window_ = ::CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    windowClass.hInstance, nullptr);
        if (!window_)
            return false;
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        DEV_BROADCAST_DEVICEINTERFACE_W filter{};
        filter.dbcc_size = sizeof filter;
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        filter.dbcc_classguid = kHidInterface;
        registration_ =
            ::RegisterDeviceNotificationW(window_, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
        return registration_ != nullptr;
    }

private:
    static constexpr const wchar_t* kClass = L"QuelmarD115DeviceNotices";

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_DEVICECHANGE &&
            (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE)) {
            auto* self =
                reinterpret_cast<DeviceNotices*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
            if (self)
                self->notice();
            return TRUE;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    // Said at once, and again once hidapi's list has caught up, as the
    // Linux monitor does.
    void notice() {
        changed_();
        settle_.start();
    }

    std::function<void()> changed_;
    QTimer settle_;
    HWND window_ = nullptr;
    HDEVNOTIFY registration_ = nullptr;
};

} // namespace

std::string usbPortOf(const std::string& path) {
    DEVINST node = 0;
    if (!nodeOfInterface(core::windows::wide(path), node))
        return {};
    // Up from the HID collection to the USB device: "USB\VID_..&PID_..\..",
    // past an interface of a composite device ("USB\VID_..&PID_..&MI_00\..").
    for (int depth = 0; depth < 8; ++depth) {
        const std::wstring id = instanceIdOf(node);
        if (id.rfind(L"USB\\", 0) == 0 && id.find(L"&MI_") == std::wstring::npos)
            return core::portFromLocationPath(locationPathOf(node));
        DEVINST parent = 0;
        if (::CM_Get_Parent(&parent, node, 0) != CR_SUCCESS)
            return {};
        node = parent;
    }
    return {};
}

OpenCheck whyNotOpened(const std::string& path) {
    static_cast<void>(path);
    return {};
}

std::string holdersOf(const std::string& path) {
    static_cast<void>(path);
    return {};
}

std::unique_ptr<QObject> deviceNotices(std::function<void()> changed) {
    auto notices = std::make_unique<DeviceNotices>(std::move(changed));
    if (!notices->start())
        return nullptr;
    return notices;
}

} // namespace quelmar::devicelink::platform
