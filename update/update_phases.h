// The update as named phases against one loader-mode device. Each phase
// returns a result the caller must look at; a failure says where it happened
// so the trace can tell more than the window's fixed message.
#pragma once

#include "app/app_state.h"
#include "app/controls.h"
#include "devicelink/hid_device.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quelmar {

enum class Phase { KeepBlock, Erase, Write, Echo, Data, Verify, Reset };

std::string_view phaseName(Phase phase);

struct [[nodiscard]] PhaseResult {
    Phase phase = Phase::KeepBlock;
    bool ok = true;
    int block = -1;            // block of the programmed range, -1 when none
    std::uint32_t address = 0; // device address concerned
    std::string_view reason;   // static text; empty when ok

    static PhaseResult done(Phase phase) { return {phase, true, -1, 0, {}}; }
    static PhaseResult failed(Phase phase, std::string_view reason, int block = -1,
                              std::uint32_t address = 0) {
        return {phase, false, block, address, reason};
    }
    explicit operator bool() const { return ok; }
};

// "verify: block 3 at 0x06C0: byte differs"
std::string describe(const PhaseResult& result);

// The phases of one update. Holds the device it started with and checks,
// after every wait, that the window still holds it: an unplug or the window's
// close can release it inside any wait, and a released device is never used.
class UpdatePhases {
public:
    UpdatePhases(AppState& state, Controls& controls, devicelink::DevicePtr loader)
        : state_(state), controls_(controls), loader_(std::move(loader)) {}

    // Replaces FwBuf's keep block with the device's own bytes.
    [[nodiscard]] PhaseResult keepBlock();
    // ERASE, then the loader's erase time.
    [[nodiscard]] PhaseResult erase();
    // WRITE command, one tick.
    [[nodiscard]] PhaseResult write();
    // Reads until the WRITE echo, at most 100 reports; no echo is no failure.
    [[nodiscard]] PhaseResult echo();
    // The programmed range of FwBuf in 224 data reports.
    [[nodiscard]] PhaseResult data();
    // Reads every block back and compares it with FwBuf.
    [[nodiscard]] PhaseResult verify();

    // All of the above in order; the first failure ends it.
    [[nodiscard]] PhaseResult run();

    // The window still holds our device and it can still transfer.
    bool deviceStillOurs() const;

private:
    [[nodiscard]] PhaseResult send(Phase phase, int block, std::uint32_t address);
    [[nodiscard]] PhaseResult tick(Phase phase, int block, std::uint32_t address);
    [[nodiscard]] PhaseResult receive(Phase phase, int block, std::uint32_t address);

    AppState& state_;
    Controls& controls_;
    devicelink::DevicePtr loader_;
};

} // namespace quelmar
