/*
 * Works out the reports of a complete update from flash contents alone. An image is first turned
 * into what the loader should receive, then cut into 64-byte blocks that are framed by the
 * commands before and after them. The same block-to-report step also yields the reply expected
 * from a READ, so data reports and replies share one layout.
 */
#include "expected_reports.h"

#include <algorithm>

namespace quelmar::e2e {

namespace {

// Overwrites the first nine bytes of `carried` and leaves bytes 9 to 64 as they were, which is how
// a command shows the remains of an earlier report.
Report command(std::uint8_t code, std::uint8_t b5, std::uint8_t b6, std::uint8_t b7,
               std::uint8_t b8, const Report& carried) {
    Report report = carried;
    const std::uint8_t head[] = {0x00, 0x33, 0xCC, 0x55, code, b5, b6, b7, b8};
    std::copy(std::begin(head), std::end(head), report.begin());
    return report;
}

} // namespace

Flash preparedImage(const Flash& image, std::uint16_t key, const Flash& deviceFlash) {
    Flash out = image;
    // For a 16384-byte image this is 8192 - 3 = 8189 words, so the six bytes from 0x3FFA on stay
    // as they are.
    const std::size_t words = out.size() / 2 - 3;
    for (std::size_t j = 0; j < words; ++j) {
        const std::uint16_t word = static_cast<std::uint16_t>(out[2 * j] | out[2 * j + 1] << 8);
        // XOR would swap these two values, turning 0 into the key and the key into 0. With key
        // 0x1234, a word 0x00FF becomes 0x12CB.
        if (word == 0 || word == key)
            continue;
        const std::uint16_t changed = word ^ key;
        out[2 * j] = static_cast<std::uint8_t>(changed & 0xFF);
        out[2 * j + 1] = static_cast<std::uint8_t>(changed >> 8);
    }
    // Has to follow the loop: the device's block goes in as read, without the XOR. Both images
    // must reach 0x3A40.
    std::copy_n(deviceFlash.begin() + kKeepBlock, kBlock, out.begin() + kKeepBlock);
    return out;
}

Report replyFor(const Flash& flash, std::size_t address) {
    Report reply{};
    std::copy_n(flash.begin() + static_cast<std::ptrdiff_t>(address), kBlock, reply.begin() + 1);
    return reply;
}

std::vector<Report> expectedUpdateReports(const Flash& prepared) {
    std::vector<Report> reports;
    const Report zero{};
    reports.push_back(command(0x03, 0x3A, 0x00, 0x00, 0x40, zero)); // READ of the keep block
    reports.push_back(command(0x01, 0x06, 0x3D, 0x00, 0x40, zero)); // ERASE
    reports.push_back(command(0x02, 0x06, 0x00, 0x37, 0xFF, zero)); // WRITE
    for (std::size_t k = 0; k < kBlocks; ++k)
        reports.push_back(replyFor(prepared, kProgStart + k * kBlock));
    // Bytes 9..64 of the commands after the data keep the last data report's.
    const Report lastData = reports.back();
    // The address is split high byte first: the READs run from 06 00 over 06 40 to 3D C0, 224 in
    // all. With three commands and 224 data reports ahead of them, RESET lands at index 451.
    for (std::size_t address = kProgStart; address < kProgEnd; address += kBlock) {
        reports.push_back(command(0x03, static_cast<std::uint8_t>(address >> 8),
                                  static_cast<std::uint8_t>(address & 0xFF), 0x00, 0x40, lastData));
    }
    reports.push_back(command(0x04, 0x3E, 0x00, 0x00, 0x40, lastData)); // RESET
    return reports;
}

} // namespace quelmar::e2e
