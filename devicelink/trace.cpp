#include "devicelink/trace.h"

#include "core/safe_open.h"
#include "core/timing.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace quelmar::devicelink::trace {

namespace {

// Taken at static initialisation, which is close enough to program start.
const auto kProgramStart = std::chrono::steady_clock::now();
constexpr long long kRepeatIntervalMs = timing::kTraceRepeatInterval.count();

// A device as its lines name it: IDs, and the port where ports are named.
struct Who {
    std::uint16_t vid = 0;
    std::uint16_t pid = 0;
    std::string port;

    friend bool operator<(const Who& a, const Who& b) {
        return std::tie(a.vid, a.pid, a.port) < std::tie(b.vid, b.pid, b.port);
    }
};

Who whoOf(const DeviceInfo& dev) {
    return {dev.vendorId, dev.productId, dev.port};
}

// Delivered reports of one device since its last IN line.
struct Run {
    std::vector<std::uint8_t> report; // as its IN line shows it
    long long lastLineMs = 0;         // the IN line or the last REPEAT line
    unsigned long long pending = 0;   // equal reports not yet written
};

// All guarded by gMutex.
std::mutex gMutex;
core::WriteFile gFile;
std::string gPath;
std::uint64_t gLimit = kDefaultLimitBytes;
std::uint64_t gSize = 0; // bytes in the current file
// After a failed write nothing more is written: what the trace holds is
// whole up to there, and the reader has been told it is incomplete.
bool gFailed = false;
FailureHandler gOnFailure;
std::map<Who, Run> gRuns;
bool gNamePorts = false;
// Ports of the claimed devices, by their IDs.
std::map<std::pair<std::uint16_t, std::uint16_t>, std::set<std::string>> gClaimed;

long long elapsedMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - kProgramStart).count();
}

std::string deviceIdLocked(const Who& who) {
    char id[10];
    std::snprintf(id, sizeof id, "%04X:%04X", who.vid, who.pid);
    std::string text = id;
    if (gNamePorts && !who.port.empty()) {
        text += '@';
        text += who.port;
    }
    return text;
}

void appendHexByte(std::string& text, std::uint8_t b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
}

std::string hexBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        appendHexByte(text, b);
    }
    return text;
}

void failLocked(const std::string& reason) {
    gFailed = true;
    gFile.close();
    if (gOnFailure)
        gOnFailure(reason);
}

// The file grown to its limit becomes PATH.1 (replacing an older one) and
// the trace goes on in a new PATH: lines are never split across the two.
bool rotateLocked() {
    gFile.close();
    const std::string older = gPath + ".1";
    if (std::rename(gPath.c_str(), older.c_str()) != 0) {
        failLocked("cannot rename it to " + older + ": " + std::strerror(errno));
        return false;
    }
    std::string error;
    gFile = core::openRegularForWriting(gPath, core::OpenMode::Truncate, error);
    if (!gFile.isOpen()) {
        failLocked("cannot open it again after moving it to " + older + ": " + error);
        return false;
    }
    gSize = 0;
    return true;
}

// One write per line, never buffered: the trace is most useful when the
// program hangs or dies.
void writeWholeLineLocked(const std::string& line) {
    if (gFailed || !gFile.isOpen())
        return;
    if (gSize > 0 && gSize + line.size() > gLimit && !rotateLocked())
        return;
    std::string error;
    if (!core::writeWhole(gFile.fd(), line.data(), line.size(), error)) {
        failLocked(error);
        return;
    }
    gSize += line.size();
}

void writeRawLocked(long long ms, std::string_view kind, const Who& who, std::string_view rest) {
    std::string line = std::to_string(ms);
    line += ' ';
    line += kind;
    line += ' ';
    line += deviceIdLocked(who);
    if (!rest.empty()) {
        line += ' ';
        line += rest;
    }
    line += '\n';
    writeWholeLineLocked(line);
}

void writeRepeatLocked(long long ms, const Who& who, Run& run) {
    if (run.pending == 0)
        return;
    writeRawLocked(ms, "REPEAT", who, std::to_string(run.pending));
    run.pending = 0;
    run.lastLineMs = ms;
}

// Writes the device's pending count and forgets its run: what follows is
// no longer a repetition of its last IN line.
void endRunLocked(long long ms, const Who& who) {
    const auto it = gRuns.find(who);
    if (it == gRuns.end())
        return;
    writeRepeatLocked(ms, who, it->second);
    gRuns.erase(it);
}

void writeLine(std::string_view kind, const Who& who, std::string_view rest) {
    std::lock_guard lock(gMutex);
    if (!gFile.isOpen())
        return;
    const long long ms = elapsedMs();
    endRunLocked(ms, who);
    writeRawLocked(ms, kind, who, rest);
}

// Length of the well-formed UTF-8 sequence at the start of `text`, 0 when
// there is none (stray continuation byte, overlong form, surrogate, beyond
// U+10FFFF, cut short).
std::size_t utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint8_t>(text[i]);
    };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

// C1 controls and the Unicode line and paragraph separators: some readers
// break lines there.
bool breaksOrControls(std::string_view sequence) {
    const auto b = [&](std::size_t i) {
        return static_cast<std::uint8_t>(sequence[i]);
    };
    if (sequence.size() == 2)
        return b(0) == 0xC2 && b(1) <= 0x9F;
    return sequence.size() == 3 && b(0) == 0xE2 && b(1) == 0x80 && (b(2) == 0xA8 || b(2) == 0xA9);
}

void appendEscapedByte(std::string& text, std::uint8_t b) {
    text += "\\x";
    appendHexByte(text, b);
}

} // namespace

std::string escapeText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            appendEscapedByte(escaped, c);
            ++i;
        } else if (c < 0x80) {
            escaped += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = utf8Length(text.substr(i)); length == 0) {
            appendEscapedByte(escaped, c);
            ++i;
        } else {
            const std::string_view sequence = text.substr(i, length);
            if (breaksOrControls(sequence)) {
                for (const char b : sequence)
                    appendEscapedByte(escaped, static_cast<std::uint8_t>(b));
            } else {
                escaped += sequence;
            }
            i += length;
        }
    }
    return escaped;
}

bool open(const std::string& path, std::string& error, std::uint64_t limitBytes) {
    core::WriteFile file = core::openRegularForWriting(path, core::OpenMode::Truncate, error);
    if (!file.isOpen())
        return false;
    std::lock_guard lock(gMutex);
    gFile = std::move(file);
    gPath = path;
    gLimit = limitBytes;
    gSize = 0;
    gFailed = false;
    gRuns.clear();
    // A new trace names ports only once it has a reason to.
    gNamePorts = false;
    return true;
}

void close() {
    std::lock_guard lock(gMutex);
    if (gFile.isOpen()) {
        const long long ms = elapsedMs();
        for (auto& [who, run] : gRuns)
            writeRepeatLocked(ms, who, run);
    }
    gFile.close();
    gRuns.clear();
}

bool enabled() {
    std::lock_guard lock(gMutex);
    return gFile.isOpen();
}

void setFailureHandler(FailureHandler handler) {
    std::lock_guard lock(gMutex);
    gOnFailure = std::move(handler);
}

void namePorts() {
    std::lock_guard lock(gMutex);
    gNamePorts = true;
}

bool namesPorts() {
    std::lock_guard lock(gMutex);
    return gNamePorts;
}

void out(const DeviceInfo& dev, std::span<const std::uint8_t> report) {
    writeLine("OUT", whoOf(dev), hexBytes(report));
}

void in(const DeviceInfo& dev, std::span<const std::uint8_t> report) {
    writeLine("IN", whoOf(dev), hexBytes(report));
}

void str(const DeviceInfo& dev, unsigned index, std::string_view text) {
    std::string rest = std::to_string(index);
    rest += " \"";
    rest += escapeText(text);
    rest += '"';
    writeLine("STR", whoOf(dev), rest);
}

void claim(const DeviceInfo& dev) {
    {
        std::lock_guard lock(gMutex);
        auto& ports = gClaimed[{dev.vendorId, dev.productId}];
        ports.insert(dev.port);
        if (ports.size() > 1)
            gNamePorts = true;
    }
    writeLine("CLAIM", whoOf(dev), {});
}

void release(const DeviceInfo& dev) {
    {
        std::lock_guard lock(gMutex);
        gClaimed[{dev.vendorId, dev.productId}].erase(dev.port);
    }
    writeLine("RELEASE", whoOf(dev), {});
}

void fail(const DeviceInfo& dev, std::string_view reason) {
    writeLine("FAIL", whoOf(dev), reason);
}

void record(const DeviceInfo& dev, std::string_view kind, std::string_view rest) {
    writeLine(kind, whoOf(dev), rest);
}

void delivered(const DeviceInfo& dev, std::span<const std::uint8_t> report) {
    std::lock_guard lock(gMutex);
    if (!gFile.isOpen())
        return;
    const long long ms = elapsedMs();
    const Who who = whoOf(dev);
    if (const auto it = gRuns.find(who); it != gRuns.end()) {
        Run& run = it->second;
        if (std::equal(report.begin(), report.end(), run.report.begin(), run.report.end())) {
            ++run.pending;
            if (ms - run.lastLineMs >= kRepeatIntervalMs)
                writeRepeatLocked(ms, who, run);
            return;
        }
        writeRepeatLocked(ms, who, run);
    }
    writeRawLocked(ms, "IN", who, hexBytes(report));
    gRuns[who] = Run{{report.begin(), report.end()}, ms, 0};
}

void deliveryIdle(const DeviceInfo& dev) {
    std::lock_guard lock(gMutex);
    if (!gFile.isOpen())
        return;
    const auto it = gRuns.find(whoOf(dev));
    if (it == gRuns.end() || it->second.pending == 0)
        return;
    if (const long long ms = elapsedMs(); ms - it->second.lastLineMs >= kRepeatIntervalMs)
        writeRepeatLocked(ms, it->first, it->second);
}

void endDeliveries(const DeviceInfo& dev) {
    std::lock_guard lock(gMutex);
    if (gFile.isOpen())
        endRunLocked(elapsedMs(), whoOf(dev));
}

} // namespace quelmar::devicelink::trace
