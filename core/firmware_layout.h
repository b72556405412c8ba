// Offsets in the firmware image; they are also device addresses for the loader.
#pragma once

#include <cstddef>

namespace quelmar::core {

inline constexpr std::size_t kFwSize = 0x4000;
inline constexpr std::size_t kProgStart = 0x0600;     // first programmed byte
inline constexpr std::size_t kProgEnd = 0x3E00;       // end of the programmed range, exclusive
inline constexpr std::size_t kKeepBlock = 0x3A00;     // 64 bytes the device keeps across an update
inline constexpr std::size_t kVersionOffset = 0x3BF0; // major, minor
inline constexpr std::size_t kBlockSize = 64;
inline constexpr std::size_t kProgBlocks = (kProgEnd - kProgStart) / kBlockSize; // 224

} // namespace quelmar::core

// The core is every layer's vocabulary: its names stay visible throughout
// quelmar without the prefix.
namespace quelmar {
using namespace core;
} // namespace quelmar
