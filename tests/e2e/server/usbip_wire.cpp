/*
 * Translates between the 48-byte USB/IP headers on the wire and the structs the session works
 * with: one decoder serves both incoming commands, and each kind of reply has its own encoder.
 * Fields are read and written at fixed byte offsets through a pair of big-endian helpers, so
 * neither host byte order nor struct padding matters. No state is kept between calls.
 */
#include "usbip_wire.h"

namespace quelmar::e2e {

namespace {

std::uint32_t get32(const WireHeader& h, std::size_t at) {
    // Widening each byte before the shift keeps a top byte of 0x80 or more out of an int's sign
    // bit. Bytes 00 00 01 02 give 0x0102 = 258.
    return std::uint32_t{h[at]} << 24 | std::uint32_t{h[at + 1]} << 16 |
           std::uint32_t{h[at + 2]} << 8 | h[at + 3];
}

void put32(WireHeader& h, std::size_t at, std::uint32_t value) {
    h[at] = static_cast<std::uint8_t>(value >> 24);
    h[at + 1] = static_cast<std::uint8_t>(value >> 16);
    h[at + 2] = static_cast<std::uint8_t>(value >> 8);
    h[at + 3] = static_cast<std::uint8_t>(value);
}

// Offsets of the basic header and of the command-specific part behind it.
constexpr std::size_t kCommand = 0, kSeqnum = 4, kDirection = 12, kEndpoint = 16;
constexpr std::size_t kBufferLength = 24, kNumberOfPackets = 32, kSetup = 40;
constexpr std::size_t kUnlinkSeqnum = 20;
// Byte 20 is the target of an unlink but the status of a reply, so an offset means something only
// together with the command.
constexpr std::size_t kStatus = 20, kActualLength = 24, kRetNumberOfPackets = 32;

} // namespace

// Fills the submit and the unlink fields whatever the command is; the caller must look at
// `command` before using either. The command is cast, not checked, so a value without an
// enumerator is passed on as it came.
IncomingPdu decodeHeader(const WireHeader& h) {
    IncomingPdu pdu;
    pdu.command = static_cast<Command>(get32(h, kCommand));
    pdu.submit.seqnum = get32(h, kSeqnum);
    pdu.submit.direction = get32(h, kDirection);
    pdu.submit.endpoint = get32(h, kEndpoint);
    pdu.submit.bufferLength = static_cast<std::int32_t>(get32(h, kBufferLength));
    pdu.submit.numberOfPackets = static_cast<std::int32_t>(get32(h, kNumberOfPackets));
    for (std::size_t i = 0; i < pdu.submit.setup.size(); ++i)
        pdu.submit.setup[i] = h[kSetup + i];
    pdu.unlinkSeqnum = get32(h, kUnlinkSeqnum);
    return pdu;
}

WireHeader encodeRetSubmit(const SubmitRequest& request, std::int32_t status,
                           std::int32_t actualLength) {
    // Starts zeroed, so header fields not set below, direction and endpoint among them, go out as
    // 0.
    WireHeader h{};
    put32(h, kCommand, static_cast<std::uint32_t>(Command::RetSubmit));
    put32(h, kSeqnum, request.seqnum);
    // A negative errno travels as its two's complement: -32 becomes 0xFFFFFFE0.
    put32(h, kStatus, static_cast<std::uint32_t>(status));
    put32(h, kActualLength, static_cast<std::uint32_t>(actualLength));
    // vhci checks that this matches what it sent, also for non-isochronous URBs.
    put32(h, kRetNumberOfPackets, static_cast<std::uint32_t>(request.numberOfPackets));
    return h;
}

WireHeader encodeRetUnlink(std::uint32_t seqnum, std::int32_t status) {
    WireHeader h{};
    put32(h, kCommand, static_cast<std::uint32_t>(Command::RetUnlink));
    put32(h, kSeqnum, seqnum);
    put32(h, kStatus, static_cast<std::uint32_t>(status));
    return h;
}

} // namespace quelmar::e2e
