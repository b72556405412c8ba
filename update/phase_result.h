// The named phases of an update and the result each one returns: a failure
// says where it happened, so the trace can tell more than "ISP fail".
#pragma once

#include "devicelink/hid_backend.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace quelmar::update {

enum class Phase { KeepBlock, Erase, Write, Echo, Data, Verify, Reset };

std::string_view phaseName(Phase phase);

struct [[nodiscard]] PhaseResult {
    Phase phase = Phase::KeepBlock;
    bool ok = true;
    int block = -1;            // block of the programmed range, -1 when none
    std::uint32_t address = 0; // device address concerned
    std::string reason;        // empty when ok

    static PhaseResult done(Phase phase) { return {phase, true, -1, 0, {}}; }
    static PhaseResult failed(Phase phase, std::string reason, int block = -1,
                              std::uint32_t address = 0) {
        return {phase, false, block, address, std::move(reason)};
    }
    explicit operator bool() const { return ok; }
};

// "verify: block 3 at 0x06C0: byte differs"
std::string describe(const PhaseResult& result);

// The trace's RESULT line for an update of `device` that ended with `result`:
// its FAIL line says why, this one says how it ended in fields a script reads.
// `journalKeptAs`: where the update set the port's journal entry aside, if
// it did.
void traceResult(const devicelink::DeviceInfo& device, const PhaseResult& result,
                 const QString& journalKeptAs = {});

} // namespace quelmar::update
