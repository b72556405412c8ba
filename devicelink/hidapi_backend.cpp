#include "devicelink/hidapi_backend.h"

#include "core/timing.h"
#include "devicelink/hid_platform.h"

#include <QTimer>

#include <hidapi.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <mutex>
#include <thread>

namespace quelmar::devicelink {

namespace {

// hid_init/hid_exit are process-wide; several backends may exist (tests).
std::mutex gLibraryMutex;
int gLibraryUsers = 0;

bool acquireLibrary() {
    std::lock_guard lock(gLibraryMutex);
    if (gLibraryUsers == 0 && hid_init() != 0)
        return false;
    ++gLibraryUsers;
    return true;
}

void releaseLibrary() {
    std::lock_guard lock(gLibraryMutex);
    if (--gLibraryUsers == 0)
        hid_exit();
}

// hidapi vouches only for a read on a second thread: enumerating, opening
// and closing (a gang worker may close the last reference to its device)
// take turns under this lock.
std::mutex gDeviceListMutex;

// The libusb backend of some hidapi versions keeps no error text and answers
// with a placeholder; say plainly that the USB transfer failed instead.
std::string errorText(hid_device* handle) {
    std::string text = narrowHidString(hid_error(handle));
    if (text.empty() || text.find("not implemented") != std::string::npos)
        return "USB transfer failed";
    return text;
}

std::vector<DeviceInfo> enumerateAll() {
    std::vector<DeviceInfo> devices;
    // No filter by usage page: the libusb backend reports 0 for every device.
    {
        std::lock_guard lock(gDeviceListMutex);
        hid_device_info* list = hid_enumerate(0, 0);
        for (const hid_device_info* it = list; it; it = it->next) {
            if (it->path)
                devices.push_back({it->path,
                                   it->vendor_id,
                                   it->product_id,
                                   {},
                                   narrowHidString(it->serial_number)});
        }
        hid_free_enumeration(list);
    }
    for (DeviceInfo& info : devices)
        info.port = platform::usbPortOf(info.path);
    std::sort(devices.begin(), devices.end(),
              [](const DeviceInfo& a, const DeviceInfo& b) { return a.path < b.path; });
    return devices;
}

bool isPresent(const std::string& path) {
    const auto devices = enumerateAll();
    return std::any_of(devices.begin(), devices.end(),
                       [&](const DeviceInfo& dev) { return dev.path == path; });
}

int toMilliseconds(std::chrono::milliseconds timeout) {
    return static_cast<int>(std::clamp<long long>(timeout.count(), 0, INT_MAX));
}

class HidapiConnection : public DeviceConnection {
public:
    HidapiConnection(hid_device* handle, std::string path)
        : handle_(handle), path_(std::move(path)), openedOn_(std::this_thread::get_id()) {}
    // Closing also gives the interface back to the kernel HID driver.
    ~HidapiConnection() override {
        std::lock_guard lock(gDeviceListMutex);
        hid_close(handle_);
    }

    bool write(std::span<const std::uint8_t> report) override {
        if (report.empty())
            return fail("write: empty report");
        if (hid_write(handle_, report.data(), report.size()) < 0)
            return fail("write: " + errorText(handle_));
        return true;
    }

    ReadResult read(std::span<std::uint8_t> report, std::chrono::milliseconds timeout) override {
        if (report.size() < 2) {
            fail("read: buffer too small");
            return {ReadStatus::Failed, 0};
        }
        // The controller numbers no reports, so hidapi returns the payload
        // alone; callers expect the report ID 0 in front, as the HID class
        // driver delivers it.
        report[0] = 0;
        const int count = hid_read_timeout(handle_, report.data() + 1, report.size() - 1,
                                           toMilliseconds(timeout));
        if (count > 0)
            return {ReadStatus::Data, static_cast<std::size_t>(count) + 1};
        if (count == 0)
            return {ReadStatus::TimedOut, 0};
        const std::string reason = errorText(handle_);
        // Whether the device left is for the thread that lists devices to
        // tell; a worker's failed read says it may have.
        if (std::this_thread::get_id() != openedOn_) {
            fail("read: " + reason + " (device gone?)");
            return {ReadStatus::Failed, 0};
        }
        if (!isPresent(path_)) {
            fail("read: device disconnected");
            return {ReadStatus::Gone, 0};
        }
        fail("read: " + reason);
        return {ReadStatus::Failed, 0};
    }

    std::string indexedString(std::uint8_t index) override {
        // 254 characters and the terminator, the most a descriptor holds.
        wchar_t buffer[255] = {};
        if (hid_get_indexed_string(handle_, index, buffer, std::size(buffer)) < 0) {
            fail("string " + std::to_string(index) + ": " + errorText(handle_));
            return {};
        }
        clearError();
        return narrowHidString(buffer);
    }

    std::string lastError() const override {
        std::lock_guard lock(errorMutex_);
        return lastError_;
    }

private:
    bool fail(std::string reason) {
        std::lock_guard lock(errorMutex_);
        lastError_ = std::move(reason);
        return false;
    }
    void clearError() {
        std::lock_guard lock(errorMutex_);
        lastError_.clear();
    }

    hid_device* handle_;
    std::string path_;
    // The thread that lists and opens devices.
    std::thread::id openedOn_;
    // The reader thread and the UI thread both fail operations.
    mutable std::mutex errorMutex_;
    std::string lastError_;
};

class HidapiBackend : public HidBackend {
public:
    HidapiBackend() : available_(acquireLibrary()) {
        if (available_)
            startNotices();
    }
    ~HidapiBackend() override {
        if (available_)
            releaseLibrary();
    }

    bool available() const override { return available_; }

    std::vector<DeviceInfo> enumerate() override {
        return available_ ? enumerateAll() : std::vector<DeviceInfo>{};
    }

    std::unique_ptr<DeviceConnection> open(const DeviceInfo& info, std::string& error) override {
        if (!available_) {
            error = "HID library not available";
            lastOpenFailure_ = OpenFailure::Unknown;
            return nullptr;
        }
        hid_device* handle = nullptr;
        {
            std::lock_guard lock(gDeviceListMutex);
            handle = hid_open_path(info.path.c_str());
        }
        if (!handle) {
            error = "cannot open " + info.path + ": " + openFailureReason(info.path);
            return nullptr;
        }
        lastOpenFailure_ = OpenFailure::None;
        return std::make_unique<HidapiConnection>(handle, info.path);
    }

    OpenFailure lastOpenFailure() const override { return lastOpenFailure_; }

    std::string holdersOf(const DeviceInfo& info) const override {
        return platform::holdersOf(info.path);
    }

private:
    // hidapi's libusb backend has no error text for a failed open; the
    // system tells whether we may use the device and whether someone else is.
    std::string openFailureReason(const std::string& path) {
        if (!isPresent(path)) {
            lastOpenFailure_ = OpenFailure::Gone;
            return "gone: no such device";
        }
        const platform::OpenCheck check = platform::whyNotOpened(path);
        lastOpenFailure_ = check.failure;
        if (check.failure != OpenFailure::Unknown)
            return std::string(openFailureName(check.failure)) + ": " + check.detail;
        return errorText(nullptr);
    }

    void startNotices() {
        notices_ = platform::deviceNotices([this] { emit deviceNotice(); });
        if (notices_)
            return;
        // No system notices here: look for ourselves, and speak up only when
        // the set of devices really changed.
        lastSeen_ = enumerateAll();
        auto* poll = new QTimer(this);
        poll->setInterval(timing::kRescanPoll);
        connect(poll, &QTimer::timeout, this, [this] {
            auto now = enumerateAll();
            if (now == lastSeen_)
                return;
            lastSeen_ = std::move(now);
            emit deviceNotice();
        });
        poll->start();
    }

    bool available_;
    OpenFailure lastOpenFailure_ = OpenFailure::None;
    std::unique_ptr<QObject> notices_;
    std::vector<DeviceInfo> lastSeen_;
};

} // namespace

std::string narrowHidString(const wchar_t* text) {
    std::string result;
    if (!text)
        return result;
    for (; *text; ++text)
        result += static_cast<unsigned long>(*text) <= 0xFF ? static_cast<char>(*text) : '?';
    return result;
}

std::unique_ptr<HidBackend> makeHidapiBackend() {
    return std::make_unique<HidapiBackend>();
}

} // namespace quelmar::devicelink
