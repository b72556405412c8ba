// The firmware image built into the program and its preparation for the
// loader.
#pragma once

#include "core/firmware_layout.h"

#include <QString>

#include <cstdint>
#include <span>

namespace quelmar::update {

// Low 16 bits of the byte sum.
std::uint16_t imageChecksum(std::span<const std::uint8_t> image);

// The loader's word transform, its own inverse: little-endian words 0..8188
// that are neither 0 nor `key` are XORed with `key`; the last six bytes never
// change. `buf` holds kFwSize bytes.
void scrambleImage(std::span<std::uint8_t> buf, std::uint16_t key);

// "0000".."FFFF".
QString checksumText(std::uint16_t sum);
// The version at kVersionOffset: major in hex without leading zeros, ".",
// minor as two hex digits ("2.07", "A.05", "12.00").
QString imageVersionText(std::span<const std::uint8_t> buf);

struct ImageInfo {
    QString checksum; // of the image as built in
    QString version;  // as the prepared image carries it
};

// Copies the built-in image into `image` and, with `scramble`, applies the
// loader's transform.
ImageInfo prepareImage(std::span<std::uint8_t, kFwSize> image, bool scramble);

} // namespace quelmar::update
