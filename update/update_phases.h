// The update as named phases against one loader-mode device. Each phase
// returns a result the caller must look at.
#pragma once

#include "update/controls.h"
#include "update/phase_result.h"
#include "update/update_context.h"

namespace quelmar {

// The phases of one update on `context`, paced and shown by `host`. After
// every wait it checks that the device is still the context's to use.
class UpdatePhases {
public:
    UpdatePhases(UpdateContext& context, OperationHost& host) : ctx_(context), host_(host) {}

    // Replaces the image's keep block with the device's own bytes.
    [[nodiscard]] PhaseResult keepBlock();
    // ERASE, then the loader's erase time.
    [[nodiscard]] PhaseResult erase();
    // WRITE command, one tick.
    [[nodiscard]] PhaseResult write();
    // Reads until the WRITE echo, at most 100 reports; no echo is no failure.
    [[nodiscard]] PhaseResult echo();
    // The programmed range of the image in 224 data reports.
    [[nodiscard]] PhaseResult data();
    // Reads every block back and compares it with the image.
    [[nodiscard]] PhaseResult verify();

    // All of the above in order; the first failure ends it.
    [[nodiscard]] PhaseResult run();

private:
    [[nodiscard]] PhaseResult send(Phase phase, int block, std::uint32_t address);
    [[nodiscard]] PhaseResult tick(Phase phase, int block, std::uint32_t address);
    [[nodiscard]] PhaseResult receive(Phase phase, int block, std::uint32_t address);

    UpdateContext& ctx_;
    OperationHost& host_;
};

} // namespace quelmar
