// A model of the controller as the host sees it from outside, in both of its
// identities. Plain C++ with no Qt and no threads of its own, so the in-process
// simulator and the USB/IP device server of the end-to-end tests share it.
// Not thread-safe: callers serialise access.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quelmar::sim {

inline constexpr std::size_t kFlashSize = 0x4000;
inline constexpr std::size_t kReportLen = 65;
using SimReport = std::array<std::uint8_t, kReportLen>;

enum class Mode { Absent, Normal, Loader };

// Misbehaviours a scenario can ask for.
enum class Fault {
    None,
    NoEcho,      // answers WRITE with other reports, never the echo
    BadVerify,   // one byte reads back wrong
    UnplugWrite, // vanishes in the middle of the data reports
    Silent,      // stops answering READs
    Stuck,       // ignores the enter-loader request
};

// What the model asks of whoever hosts it after an exchange.
enum class Request { None, Vanish, RestartAsLoader, RestartAsNormal };

class ControllerModel {
public:
    ControllerModel(); // normal mode, older firmware, device-unique keep block

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    std::uint16_t vendorId() const;
    std::uint16_t productId() const;

    Fault fault() const { return fault_; }
    void setFault(Fault fault) { fault_ = fault; }

    // Output report from the host, report ID first (65 bytes).
    Request handleOutput(std::span<const std::uint8_t> report);
    // USB string request. In normal mode index 200 is the version text and
    // 0xFE asks for a restart into the loader.
    std::string indexedString(std::uint8_t index, Request& request);

    // Next queued input report (report ID first), if any.
    std::optional<SimReport> takeInput();
    // Normal mode sends ready reports periodically; the host calls this when
    // one is due.
    SimReport readyReport() const;

    std::array<std::uint8_t, kFlashSize>& flash() { return flash_; }
    const std::array<std::uint8_t, kFlashSize>& flash() const { return flash_; }

    // Version text at string 200: characters 12, 13, 14 give major and minor.
    std::string versionText() const;

private:
    Mode mode_ = Mode::Normal;
    Fault fault_ = Fault::None;
    std::array<std::uint8_t, kFlashSize> flash_{};
    std::deque<SimReport> input_;
    // loader write state
    bool writing_ = false;
    std::size_t writeAddr_ = 0;
    std::size_t writeEnd_ = 0;
    int dataReports_ = 0;
};

} // namespace quelmar::sim
