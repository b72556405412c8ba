// The firmware image: its layout and its preparation into FwBuf.
#pragma once

#include "app/app_state.h"
#include "update/firmware_layout.h"

#include <QString>

#include <cstdint>
#include <span>

namespace quelmar {

class Controls;

// Low 16 bits of the byte sum.
std::uint16_t imageChecksum(std::span<const std::uint8_t> image);

// The loader's word transform, its own inverse: little-endian words 0..8188
// that are neither 0 nor `key` are XORed with `key`; the last six bytes never
// change. `buf` holds FW_SIZE bytes.
void ScrambleImage(std::span<std::uint8_t> buf, std::uint16_t key);

// "0000".."FFFF".
QString checksumText(std::uint16_t sum);
// The version at VERSION_OFFSET: major in hex without leading zeros, ".",
// minor as two hex digits ("2.07", "A.05", "12.00").
QString imageVersionText(std::span<const std::uint8_t> buf);

// Button1Click: copy FwImage into FwBuf, show its checksum, transform it when
// CheckBox1 is ticked, show the version it carries.
void Button1Click(AppState& state, Controls& controls);

} // namespace quelmar
