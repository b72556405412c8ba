// The firmware image built into the program, as built in (before the
// transform that prepares it for the loader).
#pragma once

#include "core/firmware_layout.h"

#include <array>
#include <cstdint>

namespace quelmar::data {

extern const std::array<std::uint8_t, kFwSize> FwImage;

} // namespace quelmar::data
