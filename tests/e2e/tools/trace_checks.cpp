#include "trace_checks.h"

#include "quelmar_config.h"

#include <algorithm>
#include <cstdio>

namespace quelmar::e2e {

const std::uint16_t kNormalVid = static_cast<std::uint16_t>(quelmar::config::kDefaultNormalVid);
const std::uint16_t kLoaderVid = quelmar::config::kLoaderVid;

namespace {

constexpr std::uint8_t kCommandErase = 0x01;
constexpr std::uint8_t kCommandRead = 0x03;

// A command to the loader: its magic, then the command byte.
bool isCommand(const Report& report, std::uint8_t command) {
    // Byte 0 is not looked at; the magic begins at index 1.
    return report[1] == 0x33 && report[2] == 0xCC && report[3] == 0x55 && report[4] == command;
}

bool isCommand(const TraceLine& line, std::uint8_t command) {
    // The kind must be tested too, because an echo comes back as an IN line with a command's bytes
    // in it.
    return line.kind == "OUT" && line.vid == kLoaderVid && isCommand(line.bytes, command);
}

std::size_t addressOf(const Report& command) {
    // High byte first: bytes 0x12 and 0x34 give 0x1234.
    return std::size_t{command[5]} << 8 | command[6];
}

std::size_t addressOf(const TraceLine& command) {
    return addressOf(command.bytes);
}

// `next`, the second report of a stream, repeats `first`, a keep-block READ.
bool repeatsKeepRead(const Report& first, const Report& next) {
    return next == first && isCommand(first, kCommandRead) && addressOf(first) == kKeepBlock;
}

} // namespace

// Callers build `what` even when `ok` is true, so a message must not read from a container that
// may be empty.
void Findings::expect(bool ok, const std::string& what) {
    if (!ok) {
        std::printf("  - %s\n", what.c_str());
        ++count_;
    }
}

std::string hex(const Report& report) {
    std::string text;
    // Two digits, a space and the terminating null.
    char byte[4];
    for (std::uint8_t b : report) {
        std::snprintf(byte, sizeof byte, "%02X ", b);
        text += byte;
    }
    return text;
}

std::string versionDigits(const Flash& flash) {
    char text[8];
    // Only the second byte is padded: 0x01 0x05 gives "105", 0x12 0x34 gives "1234". The flash
    // must hold both bytes.
    std::snprintf(text, sizeof text, "%X%02X", flash[kVersionOffset], flash[kVersionOffset + 1]);
    return text;
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // tail.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<const TraceLine*> select(std::span<const TraceLine> lines,
                                     const LinePredicate& wanted) {
    // The pointers lead into the caller's lines, in trace order, and are valid only as long as
    // those lines stay in place.
    std::vector<const TraceLine*> out;
    for (const TraceLine& line : lines) {
        if (wanted(line))
            out.push_back(&line);
    }
    return out;
}

LinePredicate kindOf(const char* kind, std::uint16_t vid) {
    // The kind is copied into a string, so the predicate may outlive the pointer and compares
    // text, not addresses.
    return [kind = std::string(kind), vid](const TraceLine& l) {
        return l.kind == kind && l.vid == vid;
    };
}

LinePredicate stringOf(std::uint16_t vid, unsigned index) {
    return [vid, index](const TraceLine& l) {
        return l.kind == "STR" && l.vid == vid && l.index == index;
    };
}

std::optional<long long> event(const RunRecords& r, const std::string& what) {
    for (const Event& e : r.events) {
        // The first match wins. An event without a number yields 0, so use has_value() to ask
        // whether it happened at all.
        if (e.what == what)
            return e.number.value_or(0);
    }
    return std::nullopt;
}

std::vector<Report> receivedAsLoader(const RunRecords& r) {
    std::vector<Report> out;
    // Each ATTACH decides the mode for the OUT lines after it; those logged before the first
    // ATTACH are dropped.
    bool loader = false;
    for (const DeviceLine& line : r.device) {
        if (line.kind == "ATTACH")
            loader = line.vid == kLoaderVid;
        else if (line.kind == "OUT" && loader)
            out.push_back(line.bytes);
    }
    return out;
}

// With `complete` false only the common length is compared, so an update that was cut short passes
// if its beginning is right.
void checkSentReports(Findings& f, const std::vector<const TraceLine*>& sent,
                      const std::vector<Report>& expected, bool complete) {
    if (complete)
        f.expect(sent.size() == expected.size(), "the loader got " + std::to_string(sent.size()) +
                                                     " reports, not " +
                                                     std::to_string(expected.size()));
    const std::size_t n = std::min(sent.size(), expected.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (sent[i]->bytes != expected[i]) {
            f.expect(false, "report " + std::to_string(i) + " to the loader (trace line " +
                                std::to_string(sent[i]->lineNumber) + ") is\n      " +
                                hex(sent[i]->bytes) + "\n    expected\n      " + hex(expected[i]));
            return; // the rest would only repeat the first difference
        }
    }
}

std::vector<const TraceLine*> withoutRepeatedKeepReads(const std::vector<const TraceLine*>& sent) {
    std::vector<const TraceLine*> out;
    for (const TraceLine* line : sent) {
        // A dropped repeat leaves the size at 1, so a whole run of repeats goes: READ, READ, READ,
        // ERASE becomes READ, ERASE. Once a second report is kept, the same READ further on stays
        // in the stream.
        if (out.size() != 1 || !repeatsKeepRead(out.front()->bytes, line->bytes))
            out.push_back(line);
    }
    return out;
}

std::vector<Report> withoutRepeatedKeepReads(const std::vector<Report>& reports) {
    std::vector<Report> out;
    for (const Report& report : reports) {
        if (out.size() != 1 || !repeatsKeepRead(out.front(), report))
            out.push_back(report);
    }
    return out;
}

void checkReadReplies(Findings& f, std::span<const TraceLine> lines, const Flash& before,
                      const Flash& after) {
    bool erased = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TraceLine& out = lines[i];
        // Stays set from the first ERASE on: READs before it must return the old flash, later ones
        // the new contents.
        erased = erased || isCommand(out, kCommandErase);
        if (!isCommand(out, kCommandRead))
            continue;
        const std::size_t address = addressOf(out);
        // The reply is the first IN from the loader after the READ, so a READ sent twice before
        // its answer is checked twice against the same line.
        const auto reply = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                        lines.end(), kindOf("IN", kLoaderVid));
        if (reply == lines.end()) {
            f.expect(false, "no reply to the READ at trace line " + std::to_string(out.lineNumber));
            continue;
        }
        const Flash& truth = erased ? after : before;
        f.expect(reply->bytes == replyFor(truth, address),
                 "the reply at trace line " + std::to_string(reply->lineNumber) +
                     " does not hold the block at " + std::to_string(address));
    }
}

void checkNoUseAfterRelease(Findings& f, const RunRecords& r) {
    for (std::size_t i = 0; i < r.trace.size(); ++i) {
        const TraceLine& release = r.trace[i];
        if (release.kind != "RELEASE")
            continue;
        for (std::size_t j = i + 1; j < r.trace.size(); ++j) {
            const TraceLine& later = r.trace[j];
            // A device is told apart by its vid and pid together.
            if (later.vid != release.vid || later.pid != release.pid)
                continue;
            // A new CLAIM makes the device usable again; a later RELEASE gets its own pass of the
            // outer loop.
            if (later.kind == "CLAIM")
                break;
            f.expect(later.kind != "OUT" && later.kind != "STR",
                     "trace line " + std::to_string(later.lineNumber) + " uses " + later.kind +
                         " on a device released at line " + std::to_string(release.lineNumber));
        }
    }
}

void checkClosedCleanly(Findings& f, const RunRecords& r) {
    // "EXIT hung" and "EXIT gone-before-close" carry no status: not clean.
    const auto exit = std::find_if(r.events.begin(), r.events.end(),
                                   [](const Event& e) { return e.what == "EXIT"; });
    // An empty optional does not equal 0, whereas event() would turn the missing number into 0 and
    // let a hung program pass.
    f.expect(exit != r.events.end() && exit->number == 0,
             "the program did not end cleanly when its window was closed");
}

// `window` is false for the command-line updater, which need not show a message box.
void checkCompleteUpdate(Findings& f, const RunRecords& r, const Flash& prepared, bool window) {
    const auto sent = select(r.trace, kindOf("OUT", kLoaderVid));
    const std::vector<Report> expected = expectedUpdateReports(prepared);
    const auto stream = withoutRepeatedKeepReads(sent);
    checkSentReports(f, stream, expected, true);
    // Replies after the ERASE are held against the prepared image, not the final dump, which is
    // compared separately below.
    checkReadReplies(f, r.trace, r.flashBefore, prepared);

    const auto received = receivedAsLoader(r);
    std::vector<Report> traced;
    for (const TraceLine* line : sent)
        traced.push_back(line->bytes);
    // Uses `sent` with its repeats, since the controller logs those as well.
    f.expect(received == traced, "the controller received other reports than the trace shows");

    const bool echo = std::any_of(r.trace.begin(), r.trace.end(), [](const TraceLine& l) {
        return l.kind == "IN" && l.vid == kLoaderVid && l.bytes[1] == 0x33 && l.bytes[4] == 0x02;
    });
    f.expect(echo, "the WRITE's echo never reached the program");

    const auto closing = event(r, "BOX-CLOSING");
    f.expect(closing.has_value() || !window, "no message box was closed");
    if (window && stream.size() == expected.size() && closing)
        f.expect(static_cast<long long>(sent.back()->lineNumber) > *closing,
                 "RESET went out before \"ISP OK\" was closed");

    const auto released = select(r.trace, kindOf("RELEASE", kLoaderVid));
    f.expect(!released.empty() && !sent.empty() &&
                 released.back()->lineNumber > sent.back()->lineNumber,
             "the loader was not released after RESET");

    Flash programmed(r.flashAfter.begin() + kProgStart, r.flashAfter.begin() + kProgEnd);
    f.expect(std::equal(programmed.begin(), programmed.end(), prepared.begin() + kProgStart),
             "the controller's flash does not hold the prepared image");
    // Everything before kProgStart and from kProgEnd on must still equal the dump taken before the
    // run.
    f.expect(std::equal(r.flashAfter.begin(), r.flashAfter.begin() + kProgStart,
                        r.flashBefore.begin()) &&
                 std::equal(r.flashAfter.begin() + kProgEnd, r.flashAfter.end(),
                            r.flashBefore.begin() + kProgEnd),
             "flash outside the programmed range changed");

    // The last version read must follow the loader's last release, so the one read before the
    // update cannot satisfy this.
    const auto versions = select(r.trace, stringOf(kNormalVid, 200));
    f.expect(!versions.empty() && !released.empty() &&
                 versions.back()->lineNumber > released.back()->lineNumber &&
                 endsWith(versions.back()->text, versionDigits(prepared)),
             "the controller did not come back in normal mode with version " +
                 versionDigits(prepared));
    f.expect(event(r, "NOT-BACK") == std::nullopt, "the driver gave up waiting for the comeback");
}

void checkEnterLoader(Findings& f, const RunRecords& r, bool readyFirst) {
    const auto claims = select(r.trace, [](const TraceLine& l) { return l.kind == "CLAIM"; });
    f.expect(!claims.empty() && claims.front()->vid == kNormalVid,
             "the normal-mode controller was not claimed first");
    const auto versions = select(r.trace, stringOf(kNormalVid, 200));
    f.expect(!versions.empty() && endsWith(versions.front()->text, versionDigits(r.flashBefore)),
             "string 200 with the controller's version " + versionDigits(r.flashBefore) +
                 " was not read");
    const auto enter = select(r.trace, stringOf(kNormalVid, 254));
    f.expect(enter.size() == 1, "the enter-loader request (string 254) went out " +
                                    std::to_string(enter.size()) + " times, not once");
    if (readyFirst) {
        const auto ready = std::find_if(r.trace.begin(), r.trace.end(), [](const TraceLine& l) {
            return l.kind == "IN" && l.vid == kNormalVid && l.bytes[2] == 0x03;
        });
        f.expect(ready != r.trace.end() && !enter.empty() &&
                     ready->lineNumber < enter.front()->lineNumber,
                 "no ready report came before the enter-loader request");
    }
    f.expect(select(r.trace, kindOf("OUT", kNormalVid)).empty(),
             "reports were sent to the normal-mode controller");
    const auto loaderClaim = select(r.trace, kindOf("CLAIM", kLoaderVid));
    f.expect(!loaderClaim.empty() && !enter.empty() &&
                 loaderClaim.front()->lineNumber > enter.front()->lineNumber,
             "the loader was not claimed after the enter-loader request");
}

} // namespace quelmar::e2e
