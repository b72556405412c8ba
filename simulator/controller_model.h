// A model of the controller as the host sees it from outside, in both of its
// identities. Plain C++ with no Qt and no threads of its own, so the in-process
// simulator and the USB/IP device server of the end-to-end tests share it.
// Not thread-safe: callers serialise access.
//
// Timing is the host's business: it decides when a ready report is due (see
// ReadySchedule) and when a restarted controller shows up again.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

namespace quelmar::sim {

inline constexpr std::size_t kFlashSize = 0x4000;
inline constexpr std::size_t kReportLen = 65;
using SimReport = std::array<std::uint8_t, kReportLen>;
using Flash = std::array<std::uint8_t, kFlashSize>;

inline constexpr std::uint16_t kNormalProductId = 0xD115;
inline constexpr std::uint16_t kLoaderProductId = 0xB115;

inline constexpr std::uint8_t kSerialStringIndex = 3;
inline constexpr std::uint8_t kVersionStringIndex = 200;
inline constexpr std::uint8_t kEnterLoaderStringIndex = 0xFE;

// Firmware version of the flash the controller leaves the factory with.
inline constexpr std::uint8_t kFactoryMajor = 0x02;
inline constexpr std::uint8_t kFactoryMinor = 0x05;

// The cell that the bad-verify fault reads back with bit 0 flipped.
inline constexpr std::size_t kWeakCell = 0x2345;
// Data reports the unplug-write fault takes before it drops off the bus.
inline constexpr int kDataReportsBeforeVanish = 100;
// Non-echo reports the no-echo fault sends for a WRITE: as many as a host
// polls for, so none are left over to be mistaken for a later READ's reply.
inline constexpr int kNoEchoReports = 100;
// Input reports the device keeps for a host that does not read; the oldest go
// first, as in a HID input queue.
inline constexpr std::size_t kInputQueueLimit = 256;

enum class Mode { Absent, Normal, Loader };

// Misbehaviours a scenario can ask for.
enum class Fault {
    None,
    NoEcho,      // answers WRITE with other reports, never the echo
    BadVerify,   // one byte reads back wrong
    UnplugWrite, // vanishes in the middle of the data reports
    Silent,      // stops answering READs in loader mode
    Stuck,       // ignores the enter-loader request
    NoReturn,    // after RESET it drops off the bus and never comes back
    Erased,      // starts with its programmed range erased, keep block included,
                 // as an update that failed after ERASE left it
    // Answers the loader's first READ first with another block's bytes, as
    // the reply a killed program never took, then with its own reply.
    LeftoverReply,
};

// What the model asks of whoever hosts it after an exchange. Any value but
// None means the controller has just dropped off the bus (mode() is Absent);
// for the restarts the host brings it back in the new mode after a while.
enum class Request { None, Vanish, RestartAsLoader, RestartAsNormal };

class ControllerModel {
public:
    // Normal mode, older firmware, a keep block unique to `unit` (1, 2, ...:
    // the serial number counts up from unit 1's).
    explicit ControllerModel(int unit = 1);

    Mode mode() const { return mode_; }
    const std::string& serial() const { return serial_; }
    // A fresh start in `mode`: queued input and a running WRITE are dropped.
    void setMode(Mode mode);
    // 0 while absent.
    std::uint16_t vendorId() const;
    std::uint16_t productId() const;
    // The vendor ID the normal-mode firmware reports (the build's default
    // unless a test picks another, e.g. the alternative one).
    void setNormalVendorId(std::uint16_t vid) { normalVid_ = vid; }

    Fault fault() const { return fault_; }
    void setFault(Fault fault) { fault_ = fault; }

    // Output report from the host, report ID first (65 bytes; a shorter one is
    // padded with zeros).
    Request handleOutput(std::span<const std::uint8_t> report);
    // USB string request. In normal mode index 3 is the serial number, 200
    // the version text, and 0xFE asks for a restart into the loader.
    std::string indexedString(std::uint8_t index, Request& request);

    // Next queued input report (report ID first), if any.
    std::optional<SimReport> takeInput();
    bool hasInput() const { return !input_.empty(); }
    // Only the normal-mode firmware sends ready reports.
    bool sendsReadyReports() const { return mode_ == Mode::Normal; }
    // Normal mode sends ready reports periodically; the host calls this when
    // one is due.
    SimReport readyReport() const;

    Flash& flash() { return flash_; }
    const Flash& flash() const { return flash_; }

    // "QUELMAR FW " plus the version bytes in the flash: characters 12, 13, 14
    // give major and minor.
    std::string versionText() const;

    // Data reports taken by the running or last WRITE.
    int dataReportsTaken() const { return dataReports_; }

    // Once, in loader mode: drops off the bus right after taking output
    // report `atOutput` (1 = the first since the loader appeared), and comes
    // back in loader mode when `comesBack`. 0 cancels.
    void setDropOff(int atOutput, bool comesBack);
    // Output reports taken since the loader appeared.
    int loaderOutputs() const { return loaderOutputs_; }

    // Holds the WRITE echo back instead of queueing it (a loader busy with
    // its erase); releaseEcho() queues a held echo.
    void setEchoHeld(bool held) { echoHeld_ = held; }
    bool hasHeldEcho() const { return heldEcho_.has_value(); }
    void releaseEcho();

private:
    Request takeOutput(const SimReport& report);
    Request handleCommand(const SimReport& report);
    void handleData(const SimReport& report);
    void queueInput(const SimReport& report);
    void queueRead(std::size_t address);
    Request dropOffBus(Request why);

    Mode mode_ = Mode::Normal;
    Fault fault_ = Fault::None;
    std::uint16_t normalVid_;
    std::string serial_;
    Flash flash_{};
    std::deque<SimReport> input_;
    // loader write state
    bool writing_ = false;
    std::size_t writeAddr_ = 0;
    std::size_t writeEnd_ = 0;
    int dataReports_ = 0;
    int loaderOutputs_ = 0;
    int dropAtOutput_ = 0;
    bool dropComesBack_ = false;
    bool echoHeld_ = false;
    std::optional<SimReport> heldEcho_;
    bool leftoverSent_ = false;
};

// The factory content of the flash: loader, older firmware, and the keep
// block of controller `unit`.
Flash factoryFlash(int unit = 1);
// Controller `unit`'s serial number, as its keep block starts.
std::string serialNumber(int unit);

} // namespace quelmar::sim
