/*
 * Gives each phase a fixed word by a switch without a default, so a value outside the enumerators
 * yields "?"; the views point at string literals and stay valid.
 */
#include "update/phase.h"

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
    case Phase::Restart:
        return "restart";
    case Phase::Dump:
        return "dump";
    }
    return "?";
}

} // namespace quelmar::update
