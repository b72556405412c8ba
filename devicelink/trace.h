// The traffic trace (--trace FILE): one flushed line per exchange with a
// claimed device. Other tools parse it, so the format is fixed:
//   <ms> OUT <VID>:<PID> <65 bytes>      report written
//   <ms> IN <VID>:<PID> <65 bytes>       report read or delivered to a handler
//   <ms> STR <VID>:<PID> <index> "<text>"
//   <ms> CLAIM <VID>:<PID> / <ms> RELEASE <VID>:<PID> / <ms> FAIL <VID>:<PID> <reason>
// <ms> counts from program start; IDs are 4 upper-case hex digits; bytes are
// two upper-case hex digits separated by single spaces. Thread-safe.
//
// Once two devices with the same IDs are claimed at the same time, or a
// program says ahead that it will claim such (namePorts), every later line
// of a device with a known port names it <VID>:<PID>@<port>, so the units
// of a gang update can be told apart and followed through their restart.
#pragma once

#include "devicelink/hid_backend.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quelmar::devicelink::trace {

// Opens (truncates) the trace file, names without ports again; false with
// the reason when it cannot.
bool open(const std::string& path, std::string& error);
void close();
bool enabled();

// From now on, lines name devices with their port.
void namePorts();
bool namesPorts();

void out(const DeviceInfo& dev, std::span<const std::uint8_t> report);
void in(const DeviceInfo& dev, std::span<const std::uint8_t> report);
void str(const DeviceInfo& dev, unsigned index, std::string_view text);
void claim(const DeviceInfo& dev);
void release(const DeviceInfo& dev);
void fail(const DeviceInfo& dev, std::string_view reason);

// The same, for a device known by its IDs alone.
void out(std::uint16_t vid, std::uint16_t pid, std::span<const std::uint8_t> report);
void in(std::uint16_t vid, std::uint16_t pid, std::span<const std::uint8_t> report);
void str(std::uint16_t vid, std::uint16_t pid, unsigned index, std::string_view text);
void claim(std::uint16_t vid, std::uint16_t pid);
void release(std::uint16_t vid, std::uint16_t pid);
void fail(std::uint16_t vid, std::uint16_t pid, std::string_view reason);

} // namespace quelmar::devicelink::trace
