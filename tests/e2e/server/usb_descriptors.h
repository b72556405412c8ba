// Descriptors of the emulated controller: a full-speed HID device with one
// interface, 64-byte input and output reports without report IDs, one
// interrupt IN and one interrupt OUT endpoint.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quelmar::e2e {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kEndpointIn = 1;  // 0x81 on the bus
inline constexpr std::uint8_t kEndpointOut = 2; // 0x02 on the bus
inline constexpr std::uint16_t kPacketSize = 64;

struct Identity {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    bool hasManufacturer = false; // string 1
    bool hasProduct = false;      // string 2
    bool hasSerial = false;       // string 3, the controller's serial number
};

Bytes deviceDescriptor(const Identity& identity);
Bytes configurationDescriptor();
Bytes hidReportDescriptor();
// String 0: the language table (US English only).
Bytes languageTable();
// Any other string: UTF-16LE of an ASCII text.
Bytes stringDescriptor(std::string_view text);

} // namespace quelmar::e2e
