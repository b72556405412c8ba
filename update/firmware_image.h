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

// The SHA-256 as 64 lower-case hex digits, as sha256sum prints it.
QString sha256Text(std::span<const std::uint8_t> image);

// An image against the digest the build took of its file. A damaged
// binary (a flipped bit on a disk, a bad copy) must never write its image
// into a line's worth of controllers.
struct ImageIntegrity {
    QString expected; // what the build took
    QString found;    // what the image hashes to now
    bool intact() const { return expected == found; }
};
ImageIntegrity checkImage(std::span<const std::uint8_t> image, const QString& expected);
// The built-in image: taken once, at the first call.
const ImageIntegrity& builtInImageIntegrity();

struct ImageInfo {
    QString checksum; // of the image as built in
    QString version;  // as the prepared image carries it
    QString sha256;   // of the image as built in
};

// Copies the built-in image into `image` and, with `scramble`, applies the
// loader's transform.
ImageInfo prepareImage(std::span<std::uint8_t, kFwSize> image, bool scramble);

} // namespace quelmar::update
