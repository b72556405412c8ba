#include "usb_descriptors.h"

#include <algorithm>

namespace quelmar::e2e {

namespace {

// USB sends 16-bit fields low byte first, so lo() comes before hi() in each pair: 0x1234 becomes
// 34 12.
constexpr std::uint8_t lo(unsigned value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}
constexpr std::uint8_t hi(unsigned value) {
    return static_cast<std::uint8_t>(value >> 8);
}

constexpr std::uint8_t kTypeDevice = 1, kTypeConfiguration = 2, kTypeString = 3;
constexpr std::uint8_t kTypeInterface = 4, kTypeEndpoint = 5, kTypeHid = 0x21;
constexpr std::uint8_t kTypeReport = 0x22;
constexpr std::uint8_t kClassHid = 3;
constexpr std::uint8_t kInterrupt = 3;
constexpr std::uint8_t kIntervalMs = 1;

} // namespace

Bytes deviceDescriptor(const Identity& id) {
    return {18,
            kTypeDevice,
            0x00,
            0x02, // USB 2.0
            0,
            0,
            0, // class per interface
            kPacketSize,
            lo(id.vendorId),
            hi(id.vendorId),
            lo(id.productId),
            hi(id.productId),
            0x00,
            0x01, // device release 1.00
            static_cast<std::uint8_t>(id.hasManufacturer ? 1 : 0),
            static_cast<std::uint8_t>(id.hasProduct ? 2 : 0),
            static_cast<std::uint8_t>(id.hasSerial ? 3 : 0),
            1};
}

// The parts follow in a fixed order: configuration, interface, HID, then the two endpoints. The
// session cuts the HID descriptor out at offset 18, so anything put before it moves that offset.
Bytes configurationDescriptor() {
    // Taken from the real descriptor, so the HID part announces the right length after an edit: 27
    // bytes now, stored as 1B 00.
    const unsigned reportLength = static_cast<unsigned>(hidReportDescriptor().size());
    Bytes config = {9,
                    kTypeConfiguration,
                    0,
                    0,
                    1,
                    1,
                    0,
                    0x80,
                    50, // bus powered, 100 mA
                    9,
                    kTypeInterface,
                    0,
                    0,
                    2,
                    kClassHid,
                    0,
                    0,
                    0,
                    9,
                    kTypeHid,
                    0x11,
                    0x01,
                    0,
                    1,
                    kTypeReport,
                    lo(reportLength),
                    hi(reportLength),
                    7,
                    kTypeEndpoint,
                    0x80 | kEndpointIn,
                    kInterrupt,
                    lo(kPacketSize),
                    hi(kPacketSize),
                    kIntervalMs,
                    7,
                    kTypeEndpoint,
                    kEndpointOut,
                    kInterrupt,
                    lo(kPacketSize),
                    hi(kPacketSize),
                    kIntervalMs};
    // The total covers all the parts: 9 + 9 + 9 + 7 + 7 = 41, stored as 29 00. The host uses it to
    // read the whole block.
    config[2] = lo(static_cast<unsigned>(config.size()));
    config[3] = hi(static_cast<unsigned>(config.size()));
    return config;
}

// The maximum of 255 takes the two-byte form, because HID reads a single FF byte as -1.
Bytes hidReportDescriptor() {
    return {
        0x06, 0x00, 0xFF, // usage page: vendor defined
        0x09, 0x01,       // usage 1
        0xA1, 0x01,       // collection: application
        0x15, 0x00,       //   logical minimum 0
        0x26, 0xFF, 0x00, //   logical maximum 255
        0x75, 0x08,       //   report size: 8 bits
        0x95, 0x40,       //   report count: 64
        0x09, 0x01,       //   usage 1
        0x81, 0x02,       //   input: data, variable, absolute
        0x95, 0x40,       //   report count: 64
        0x09, 0x01,       //   usage 1
        0x91, 0x02,       //   output: data, variable, absolute
        0xC0,             // end collection
    };
}

Bytes languageTable() {
    return {4, kTypeString, 0x09, 0x04};
}

Bytes stringDescriptor(std::string_view text) {
    // bLength is one byte: at most 126 characters fit.
    const std::size_t chars = std::min<std::size_t>(text.size(), 126);
    // "AB" gives 2 + 2 * 2 = 6, so the bytes are 06 03 41 00 42 00; at 126 characters the length
    // is 254.
    Bytes out{static_cast<std::uint8_t>(2 + 2 * chars), kTypeString};
    for (std::size_t i = 0; i < chars; ++i) {
        out.push_back(static_cast<std::uint8_t>(text[i]));
        out.push_back(0);
    }
    return out;
}

} // namespace quelmar::e2e
