// The firmware image built into the program, as built in (before the
// transform that prepares it for the loader).
#pragma once

#include "core/firmware_layout.h"

#include <array>
#include <cstdint>

namespace quelmar::data {

extern const std::array<std::uint8_t, kFwSize> FwImage;
// The SHA-256 of the image file the build read, as 64 lower-case hex
// digits: what FwImage must still hash to when a program starts.
extern const char FwImageSha256[];

} // namespace quelmar::data
