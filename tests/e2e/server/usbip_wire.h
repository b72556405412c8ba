// The USB/IP URB protocol as the kernel's vhci-hcd speaks it: 48-byte headers,
// every field big-endian, payload after the header for OUT submits and IN
// replies.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quelmar::e2e {

inline constexpr std::size_t kHeaderSize = 48;
using WireHeader = std::array<std::uint8_t, kHeaderSize>;

enum class Command : std::uint32_t { Submit = 1, Unlink = 2, RetSubmit = 3, RetUnlink = 4 };
inline constexpr std::uint32_t kDirectionIn = 1;

// Errno values travel as negative numbers in the status field.
inline constexpr std::int32_t kStatusOk = 0;
inline constexpr std::int32_t kStatusStall = -32;     // -EPIPE
inline constexpr std::int32_t kStatusUnlinked = -104; // -ECONNRESET

struct SubmitRequest {
    std::uint32_t seqnum = 0;
    std::uint32_t direction = 0;
    std::uint32_t endpoint = 0;
    std::int32_t bufferLength = 0;
    std::int32_t numberOfPackets = 0;
    std::array<std::uint8_t, 8> setup{};
};

// Decoded header of either command the kernel sends.
struct IncomingPdu {
    Command command = Command::Submit;
    SubmitRequest submit;           // for Submit
    std::uint32_t unlinkSeqnum = 0; // for Unlink
};

IncomingPdu decodeHeader(const WireHeader& header);
WireHeader encodeRetSubmit(const SubmitRequest& request, std::int32_t status,
                           std::int32_t actualLength);
WireHeader encodeRetUnlink(std::uint32_t seqnum, std::int32_t status);

} // namespace quelmar::e2e
