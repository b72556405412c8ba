// How long an update waits for its first controller, shared by the gang and
// the command line that sets it.
#pragma once

namespace quelmar::update {

// GangSettings::waitSeconds: wait until a controller comes.
inline constexpr int kWaitForever = -1;

} // namespace quelmar::update
