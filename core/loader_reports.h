// The loader's 65-byte reports: the only place that knows their layout.
// Reports are built in place in OutReport; each builder sets only its own
// bytes, so the rest go out as earlier reports left them, as the loader has
// always received them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace quelmar::core {

inline constexpr std::size_t kReportLen = 65;
// Report ID first, then the 64 payload bytes.
using Report = std::array<std::uint8_t, kReportLen>;

inline constexpr std::array<std::uint8_t, 3> kIspMagic{0x33, 0xCC, 0x55};
inline constexpr std::uint8_t kCmdErase = 1;
inline constexpr std::uint8_t kCmdWrite = 2;
inline constexpr std::uint8_t kCmdRead = 3;
inline constexpr std::uint8_t kCmdReset = 4;

// Bytes 0..63 to zero; byte 64 keeps what the last data report left.
void clearCommandBytes(Report& out);

void buildRead(Report& out, std::uint16_t address);  // bytes 0..8
void buildErase(Report& out);                        // bytes 0..6
void buildWrite(Report& out);                        // bytes 0..8
void buildReset(Report& out, std::uint16_t address); // bytes 0..8
// Bytes 1..64: one block of FwBuf; byte 0 stays as the WRITE command left it.
void buildData(Report& out, std::span<const std::uint8_t, 64> block);

// Bytes 0..4 of `in` equal bytes 0..4 of the command last sent.
bool isEcho(const Report& in, const Report& out);
// The 64 data bytes of a read reply (bytes 1..64; byte 0 is not examined).
std::span<const std::uint8_t, 64> replyData(const Report& in);

} // namespace quelmar::core

// The core is every layer's vocabulary: its names stay visible throughout
// quelmar without the prefix.
namespace quelmar {
using namespace core;
} // namespace quelmar
