/*
 * Turns a phase's result into a line of text and into a trace call. Both take address 0 as none; a
 * negative block is dropped from the text but reaches the trace unchanged.
 */
#include "update/phase_result.h"

#include "devicelink/trace.h"

#include <cstdio>
#include <optional>

namespace quelmar::update {

std::string_view phaseName(Phase phase) {
    switch (phase) {
    case Phase::KeepBlock:
        return "keep block";
    case Phase::Erase:
        return "erase";
    case Phase::Write:
        return "write";
    case Phase::Echo:
        return "echo";
    case Phase::Data:
        return "data";
    case Phase::Verify:
        return "verify";
    case Phase::Reset:
        return "reset";
    }
    return "?";
}

// Phase Verify with block 3 and address 0x1F00 starts the text as "verify: block 3 at 0x1F00".
std::string describe(const PhaseResult& result) {
    std::string text(phaseName(result.phase));
    // Block 0 is a real block, so only a negative number leaves this part out.
    if (result.block >= 0)
        text += ": block " + std::to_string(result.block);
    if (result.address != 0) {
        // Six characters of prefix, at most eight hex digits and the ending zero make 15, which
        // fits.
        char hex[16];
        std::snprintf(hex, sizeof hex, " at 0x%04X", static_cast<unsigned>(result.address));
        text += hex;
    }
    if (!result.reason.empty()) {
        text += ": ";
        text += result.reason;
    }
    return text;
}

void traceResult(const devicelink::DeviceInfo& device, const PhaseResult& result,
                 const QString& journalKeptAs) {
    const std::string keptAs = journalKeptAs.toStdString();
    if (result) {
        devicelink::trace::resultOk(device, keptAs);
        return;
    }
    // As in describe(): address 0 stands for none.
    const std::optional<std::uint32_t> address =
        result.address != 0 ? std::optional(result.address) : std::nullopt;
    devicelink::trace::resultFail(device, phaseName(result.phase), result.block, address, keptAs);
}

} // namespace quelmar::update
