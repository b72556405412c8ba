#include "core/loader_reports.h"

#include <algorithm>

namespace quelmar::core {

namespace {

constexpr std::size_t kReportIdByte = 0;
constexpr std::size_t kMagicByte = 1;
constexpr std::size_t kCommandByte = 4;
constexpr std::size_t kParamByte = 5;
constexpr std::size_t kDataByte = 1;
// Report ID and magic and command code: what an echo repeats.
constexpr std::size_t kEchoLen = 5;

constexpr std::uint8_t kReadLengthHigh = 0x00;
constexpr std::uint8_t kReadLengthLow = 0x40;

// Bytes 0..4: no report ID, the magic, the command code.
void setHeader(Report& out, std::uint8_t command) {
    out[kReportIdByte] = 0x00;
    std::copy(kIspMagic.begin(), kIspMagic.end(), out.begin() + kMagicByte);
    out[kCommandByte] = command;
}

// Bytes 0..8 of READ and RESET: an address high byte first, then the length 64.
void buildAddressed(Report& out, std::uint8_t command, std::uint16_t address) {
    setHeader(out, command);
    out[kParamByte] = static_cast<std::uint8_t>(address >> 8);
    out[kParamByte + 1] = static_cast<std::uint8_t>(address & 0xFF);
    out[kParamByte + 2] = kReadLengthHigh;
    out[kParamByte + 3] = kReadLengthLow;
}

} // namespace

void clearCommandBytes(Report& out) {
    std::fill(out.begin(), out.end() - 1, std::uint8_t{0});
}

void buildRead(Report& out, std::uint16_t address) {
    buildAddressed(out, kCmdRead, address);
}

void buildErase(Report& out) {
    // High bytes of the first and last programmed address. Bytes 7..8 are not
    // ours: they still hold the length of the READ that precedes every erase.
    setHeader(out, kCmdErase);
    out[kParamByte] = 0x06;
    out[kParamByte + 1] = 0x3D;
}

void buildWrite(Report& out) {
    // Start 0x0600, then the length of the programmed range minus one.
    setHeader(out, kCmdWrite);
    out[kParamByte] = 0x06;
    out[kParamByte + 1] = 0x00;
    out[kParamByte + 2] = 0x37;
    out[kParamByte + 3] = 0xFF;
}

void buildReset(Report& out, std::uint16_t address) {
    buildAddressed(out, kCmdReset, address);
}

void buildData(Report& out, std::span<const std::uint8_t, 64> block) {
    std::copy(block.begin(), block.end(), out.begin() + kDataByte);
}

bool isEcho(const Report& in, const Report& out) {
    return std::equal(in.begin(), in.begin() + kEchoLen, out.begin());
}

std::span<const std::uint8_t, 64> replyData(const Report& in) {
    return std::span<const std::uint8_t, 64>(in.data() + kDataByte, 64);
}

} // namespace quelmar::core
