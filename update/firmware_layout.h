// Offsets in the firmware image; they are also device addresses for the loader.
#pragma once

#include <cstddef>

namespace quelmar {

inline constexpr std::size_t FW_SIZE = 0x4000;
inline constexpr std::size_t PROG_START = 0x0600;     // first programmed byte
inline constexpr std::size_t PROG_END = 0x3E00;       // end of the programmed range, exclusive
inline constexpr std::size_t KEEP_BLOCK = 0x3A00;     // 64 bytes the device keeps across an update
inline constexpr std::size_t VERSION_OFFSET = 0x3BF0; // major, minor
inline constexpr std::size_t BLOCK_SIZE = 64;
inline constexpr std::size_t PROG_BLOCKS = (PROG_END - PROG_START) / BLOCK_SIZE; // 224

} // namespace quelmar
