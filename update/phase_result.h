// The result each phase of an update returns: a failure says where it
// happened and what went wrong, as data.
#pragma once

#include "update/phase.h"
#include "update/problem.h"

#include <cstdint>
#include <string>
#include <utility>

namespace quelmar::update {

struct [[nodiscard]] PhaseResult {
    Phase phase = Phase::KeepBlock;
    bool ok = true;
    int block = -1;            // block of the programmed range, -1 when none
    std::uint32_t address = 0; // device address concerned; 0 for none
    Problem problem = Problem::None;
    int count = 0;      // ShortReply: the bytes that came
    std::string detail; // the journal's problems: the file and the system's reason

    static PhaseResult done(Phase phase) { return {phase, true, -1, 0, Problem::None, 0, {}}; }
    static PhaseResult failed(Phase phase, Problem problem, int block = -1,
                              std::uint32_t address = 0, std::string detail = {}) {
        return {phase, false, block, address, problem, 0, std::move(detail)};
    }
    explicit operator bool() const { return ok; }
};

} // namespace quelmar::update
