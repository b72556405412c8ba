// What one scenario left behind, parsed: the program's trace, the emulated
// controller's log and flash dumps, and the guest driver's events.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelmar::e2e {

using Report = std::array<std::uint8_t, 65>;
using Flash = std::vector<std::uint8_t>;

// One line of the program's --trace file.
struct TraceLine {
    std::size_t lineNumber = 0; // from 1
    std::string kind;           // OUT, IN, STR, CLAIM, RELEASE, FAIL, NOTE
    std::uint16_t vid = 0;
    std::uint16_t pid = 0;
    Report bytes{};     // OUT, IN
    unsigned index = 0; // STR
    std::string text;   // STR: the string; FAIL: the reason; NOTE: the text; RESULT: the outcome
};

// One line of the controller's device.log.
struct DeviceLine {
    std::string kind; // OUT, STR, ATTACH, DETACH, NOTE
    Report bytes{};
    std::uint16_t vid = 0; // ATTACH
    std::string text;      // STR text, DETACH reason, NOTE text
};

// One line of the driver's events file: a word and an optional number.
struct Event {
    std::string what;
    std::optional<long long> number;
};

struct RunRecords {
    std::vector<TraceLine> trace;
    std::vector<DeviceLine> device;
    std::vector<Event> events;
    Flash flashBefore;
    Flash flashAfter;
};

// Reads everything in `dir`; false with the reason when a file is missing or
// a line does not parse.
bool loadRunRecords(const std::string& dir, RunRecords& records, std::string& error);

Flash readBinary(const std::string& path);

} // namespace quelmar::e2e
