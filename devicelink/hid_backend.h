// The narrow interface every HID backend (hidapi, simulator) implements.
// Programs choose a backend once, at start, and use only this interface.
#pragma once

#include <QObject>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::devicelink {

// What one HID interface looks like before it is opened.
struct DeviceInfo {
    std::string path; // backend-specific, unique while the device stays plugged in
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    // The USB port, as the kernel names it: bus, then the port chain
    // ("1-2.3"). It stays the same across a restart or a re-plug into the
    // same port. Empty when unknown.
    std::string port;
    // The USB serial number as the device lists it (its string 3), read
    // without opening it; empty when it has none, as a loader has.
    std::string serial;

    friend bool operator==(const DeviceInfo&, const DeviceInfo&) = default;
};

// Outcome of a timed read: data, nothing within the time limit, or an error.
// A device that vanished reports Gone, never Data again; a read on another
// thread than the one that lists and opens devices may say Failed instead,
// as only that thread looks at the device list.
enum class ReadStatus { Data, TimedOut, Failed, Gone };

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::size_t size = 0; // bytes stored, report ID first; only for Data
};

// One open device. Used from the UI thread and from at most one reader thread
// at a time: a backend makes read() safe against concurrent write() and
// indexedString().
class DeviceConnection {
public:
    virtual ~DeviceConnection() = default;

    // Sends one whole output report, report ID first. False on failure.
    virtual bool write(std::span<const std::uint8_t> report) = 0;

    // Waits at most `timeout` for the next input report and stores it, report
    // ID first, into `report` (cut to its size).
    virtual ReadResult read(std::span<std::uint8_t> report, std::chrono::milliseconds timeout) = 0;

    // USB string descriptor `index`; nullopt-like empty string on failure.
    // Index 0 (the language table) is never requested.
    virtual std::string indexedString(std::uint8_t index) = 0;

    // Why the last operation failed, for the trace.
    virtual std::string lastError() const = 0;
};

// Why a device that is listed could not be opened.
enum class OpenFailure {
    None,     // it was not refused (opened, or not tried)
    NoAccess, // the device node's permissions keep this user out
    Busy,     // another program has claimed it
    Gone,     // it left before it could be opened
    Unknown,  // the backend cannot tell more
};

// udev applies a device's permissions just after announcing it, and another
// program may let it go: such a refusal can pass, while a device that left
// does not come back by waiting for it.
inline bool openMayPass(OpenFailure failure) {
    return failure == OpenFailure::NoAccess || failure == OpenFailure::Busy ||
           failure == OpenFailure::Unknown;
}

// One word or two for the trace and the log; empty for None.
inline std::string_view openFailureName(OpenFailure failure) {
    switch (failure) {
    case OpenFailure::None:
        return {};
    case OpenFailure::NoAccess:
        return "no access";
    case OpenFailure::Busy:
        return "busy";
    case OpenFailure::Gone:
        return "gone";
    case OpenFailure::Unknown:
        break;
    }
    return "unknown";
}

// Lists and opens devices, and tells when the set of devices may have changed.
class HidBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~HidBackend() override = default;

    // Every HID interface present now, in a stable order.
    virtual std::vector<DeviceInfo> enumerate() = 0;

    // Opens a device for reading and writing. Null on failure, with the reason
    // in `error`.
    virtual std::unique_ptr<DeviceConnection> open(const DeviceInfo& info, std::string& error) = 0;

    // Why the last open() failed, as far as the backend can tell; asked on
    // the same thread right after the failure.
    virtual OpenFailure lastOpenFailure() const { return OpenFailure::Unknown; }
    // The programs that hold a device open that is Busy, named as far as
    // that can be found out ("name (pid N)"); empty when it cannot.
    virtual std::string holdersOf(const DeviceInfo&) const { return {}; }

    // False where the backend cannot work at all (library missing): then the
    // device list posts no initial notice and never lists a device.
    virtual bool available() const { return true; }

signals:
    // The system says a device came or went. Emitted on the UI thread.
    void deviceNotice();
};

} // namespace quelmar::devicelink
