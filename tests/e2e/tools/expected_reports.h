// What a complete update must send, worked out here from the image file, the
// key and the controller's own flash, independently of the program's code.
#pragma once

#include "run_records.h"

#include <cstdint>
#include <vector>

namespace quelmar::e2e {

inline constexpr std::size_t kProgStart = 0x0600;
inline constexpr std::size_t kProgEnd = 0x3E00;
inline constexpr std::size_t kKeepBlock = 0x3A00;
inline constexpr std::size_t kVersionOffset = 0x3BF0;
inline constexpr std::size_t kBlock = 64;
inline constexpr std::size_t kBlocks = (kProgEnd - kProgStart) / kBlock;

// The image as the loader must receive it: every little-endian word but the
// last three XOR the key (0 and the key itself stay), and the keep block
// taken from the device.
Flash preparedImage(const Flash& image, std::uint16_t key, const Flash& deviceFlash);

// READ of the keep block, ERASE, WRITE, the data reports, the verify READs
// and RESET, in order, as the first update of a run sends them.
std::vector<Report> expectedUpdateReports(const Flash& prepared);

// Index of the first verify READ and of RESET in that list.
inline constexpr std::size_t kFirstDataReport = 3;
inline constexpr std::size_t kFirstVerifyRead = kFirstDataReport + kBlocks;
inline constexpr std::size_t kResetReport = kFirstVerifyRead + kBlocks;

// The 65-byte read reply for the block at `address`: report ID 0, then the bytes.
Report replyFor(const Flash& flash, std::size_t address);

} // namespace quelmar::e2e
