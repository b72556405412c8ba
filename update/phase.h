// The steps of a controller's update, as every layer above names them.
#pragma once

#include <string_view>

namespace quelmar::update {

// Restart is the cycle around the loader's phases: into the loader before
// them, back to normal mode after RESET. Dump is the memory read of the
// service functions, not part of an update.
enum class Phase { KeepBlock, Erase, Write, Echo, Data, Verify, Reset, Restart, Dump };

// The word the trace and the line logs give a phase: "keep block", "verify".
std::string_view phaseName(Phase phase);

} // namespace quelmar::update
