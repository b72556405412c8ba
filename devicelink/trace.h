// The traffic trace (--trace FILE): one flushed line per exchange with a
// claimed device. Other tools parse it, so the format is fixed:
//   <ms> OUT <VID>:<PID> <65 bytes>      report written
//   <ms> IN <VID>:<PID> <65 bytes>       report read or delivered to a handler
//   <ms> STR <VID>:<PID> <index> "<text>"
//   <ms> CLAIM <VID>:<PID> / <ms> RELEASE <VID>:<PID> / <ms> FAIL <VID>:<PID> <reason>
//   <ms> NOTE <VID>:<PID> <text>        something the update did that a reader must know
// <ms> counts from program start; IDs are 4 upper-case hex digits; bytes are
// two upper-case hex digits separated by single spaces. Thread-safe.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quelmar::devicelink::trace {

// Opens (truncates) the trace file; false with the reason when it cannot.
bool open(const std::string& path, std::string& error);
void close();
bool enabled();

void out(std::uint16_t vid, std::uint16_t pid, std::span<const std::uint8_t> report);
void in(std::uint16_t vid, std::uint16_t pid, std::span<const std::uint8_t> report);
void str(std::uint16_t vid, std::uint16_t pid, unsigned index, std::string_view text);
void claim(std::uint16_t vid, std::uint16_t pid);
void release(std::uint16_t vid, std::uint16_t pid);
void fail(std::uint16_t vid, std::uint16_t pid, std::string_view reason);
void note(std::uint16_t vid, std::uint16_t pid, std::string_view text);

} // namespace quelmar::devicelink::trace
