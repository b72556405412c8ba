// The traffic trace (--trace FILE): one flushed line per event with a claimed
// device. Other tools parse it, so the format is fixed:
//   <ms> OUT <VID>:<PID> <65 bytes>      report written
//   <ms> IN <VID>:<PID> <65 bytes>       report read or delivered to a handler
//   <ms> REPEAT <VID>:<PID> <count>      that many more delivered reports equal
//                                        to the device's last IN line
//   <ms> STR <VID>:<PID> <index> "<text>"
//   <ms> CLAIM <VID>:<PID> / <ms> RELEASE <VID>:<PID> / <ms> FAIL <VID>:<PID> <reason>
//   <ms> RESULT ... / <ms> NOTE ...     the update's records (update/trace_record.h)
// <ms> counts from program start; IDs are 4 upper-case hex digits; bytes are
// two upper-case hex digits separated by single spaces. A STR text escapes
// `"` and `\` with a backslash, and writes control characters, line
// separators and bytes that are not UTF-8 as \xNN, so a line never breaks.
// Thread-safe.
//
// The file is opened as core::openRegularForWriting opens it (no final
// symbolic link, regular files only). It holds at most a limit of bytes:
// once the next line would pass it, the file becomes FILE.1 (replacing the
// one before) and the trace goes on in a new FILE, so the two hold the
// newest lines and a line is never split. A write that fails ends the
// trace there and is reported once; it never stops what is traced.
//
// Once two devices with the same IDs are claimed at the same time, or a
// program says ahead that it will claim such (namePorts), every later line
// of a device with a known port names it <VID>:<PID>@<port>, so the units
// of a gang update can be told apart and followed through their restart.
#pragma once

#include "devicelink/hid_backend.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quelmar::devicelink::trace {

// 64 MiB: a line that updates for days keeps its last few hundred units.
inline constexpr std::uint64_t kDefaultLimitMiB = 64;
inline constexpr std::uint64_t kDefaultLimitBytes = kDefaultLimitMiB << 20;

// Opens (truncates) the trace file, names without ports again; false with
// the reason when it cannot.
bool open(const std::string& path, std::string& error,
          std::uint64_t limitBytes = kDefaultLimitBytes);
// Writes every pending REPEAT count, then closes the file.
void close();
bool enabled();

// Called once per trace, on the first write that fails (the reason in the
// system's words), on the thread that wrote, with the trace locked: it must
// not trace, only pass the word on.
using FailureHandler = std::function<void(const std::string& reason)>;
void setFailureHandler(FailureHandler handler);

// From now on, lines name devices with their port.
void namePorts();
bool namesPorts();

void out(const DeviceInfo& dev, std::span<const std::uint8_t> report);
// A report a caller read: always written, never folded.
void in(const DeviceInfo& dev, std::span<const std::uint8_t> report);
void str(const DeviceInfo& dev, unsigned index, std::string_view text);
void claim(const DeviceInfo& dev);
void release(const DeviceInfo& dev);
void fail(const DeviceInfo& dev, std::string_view reason);
// A line of a layer above, "<ms> KIND <VID>:<PID> rest": the update's
// RESULT and NOTE records (update/trace_record), written in turn with the
// traffic.
void record(const DeviceInfo& dev, std::string_view kind, std::string_view rest);

// Input reports delivered to a data handler. A device streams the same report
// hundreds of times a second, so a run of equal ones is folded: the first is
// written as IN, the rest are counted and written as one REPEAT line when the
// run ends (another report, any other line of that device, endDeliveries,
// close), and at most once a second while it lasts.
void delivered(const DeviceInfo& dev, std::span<const std::uint8_t> report);
// The device's reader found nothing to deliver for a while: a count pending
// for a second or more is written now rather than at the next report.
void deliveryIdle(const DeviceInfo& dev);
// The device is gone: its pending count is written now.
void endDeliveries(const DeviceInfo& dev);

// The text as a STR line quotes it (without the quotes).
std::string escapeText(std::string_view text);

} // namespace quelmar::devicelink::trace
