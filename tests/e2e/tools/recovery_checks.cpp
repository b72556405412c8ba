#include "recovery_checks.h"

#include "expected_reports.h"
#include "trace_checks.h"

#include "quelmar_config.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace quelmar::e2e {

namespace {

// Compared with the whole text of a NOTE, so any change in the program's wording must be repeated
// here.
const std::string kRestoredNote = "Keep block restored from journal";
// READ of the keep block and ERASE: what goes out before the power cut.
constexpr std::size_t kReportsUntilErase = 2;
// An index into the expected reports, unlike the count above that happens to have the same value:
// 0 is READ, 1 ERASE, 2 WRITE.
constexpr std::size_t kWriteReport = 2;

// Works on its own copy. The range 0x0600 to 0x3DFF includes the keep block at 0x3A00, so after an
// ERASE the device no longer holds the bytes that must be restored.
Flash withProgramRangeErased(Flash flash) {
    std::fill(flash.begin() + kProgStart, flash.begin() + kProgEnd, 0xFF);
    return flash;
}

bool holdsOwnKeepBlock(const Flash& flash, const Flash& own) {
    return std::equal(flash.begin() + kKeepBlock, flash.begin() + kKeepBlock + kBlock,
                      own.begin() + kKeepBlock);
}

bool notesRestore(const RunRecords& r) {
    const auto notes = select(r.trace, kindOf("NOTE", kLoaderVid));
    return std::any_of(notes.begin(), notes.end(),
                       [](const TraceLine* l) { return l->text == kRestoredNote; });
}

// Copies the bytes out, so that sent and received reports, which come from different line types,
// can be compared with ==.
std::vector<Report> bytesOf(const std::vector<const TraceLine*>& lines) {
    std::vector<Report> out;
    for (const TraceLine* line : lines)
        out.push_back(line->bytes);
    return out;
}

// Gives an empty string when the file is missing or empty; a caller that compares two results must
// rule that out first.
std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// How the journal entry looked when the VM came back, as the guest saw it.
std::string journalState(const RunRecords& r) {
    // The answer is only added to the text of a finding and does not decide whether there is one.
    if (const auto size = event(r, "JOURNAL-BYTES"))
        return "the journal entry held " + std::to_string(*size) + " bytes at the restart";
    if (event(r, "JOURNAL-MISSING"))
        return "there was no journal entry at the restart";
    return "the journal was not looked at";
}

} // namespace

// The first reply must hold the block just below the keep block, at 0x39C0. Without that the
// scenario did not occur, and a good flash at the end would prove nothing about it.
void checkLeftoverReply(Findings& f, const RunRecords& r, const Flash& prepared) {
    const auto replies = select(r.trace, kindOf("IN", kLoaderVid));
    f.expect(!replies.empty() &&
                 replies.front()->bytes == replyFor(r.flashBefore, kKeepBlock - kBlock),
             "the first reply the program read was not the other block's: nothing was left over");
    f.expect(holdsOwnKeepBlock(r.flashAfter, r.flashBefore),
             "the controller's own keep block is not in its flash");
    f.expect(std::equal(r.flashAfter.begin() + kProgStart, r.flashAfter.begin() + kProgEnd,
                        prepared.begin() + kProgStart),
             "the controller's flash does not hold the prepared image");
}

// Both runs share one trace and one device log. They are taken apart here, each by its own marker,
// and the second run is then checked as a complete update.
void checkLateEcho(Findings& f, const RunRecords& r, const Flash& prepared) {
    const auto split = event(r, "SECOND-RUN");
    f.expect(split.has_value(), "the events do not say where the second run starts");
    if (!split)
        return;
    const std::span<const TraceLine> trace(r.trace);
    // The event gives the number of trace lines that belong to the first run. It is capped because
    // first() and subspan() must not go past the end: 500 with a trace of 300 lines becomes 300,
    // leaving the second run empty.
    const std::size_t firstLines = std::min(static_cast<std::size_t>(*split), trace.size());
    const std::span<const TraceLine> first = trace.first(firstLines);
    const std::vector<Report> expected = expectedUpdateReports(prepared);
    // The loader echoes the WRITE's first nine bytes.
    Report echo{};
    // The remaining 56 bytes stay zero, and the comparisons below cover the whole report.
    std::copy_n(expected[kWriteReport].begin(), 9, echo.begin());

    // The first run: the keep block read, ERASE, WRITE, and no echo in time.
    const auto sentFirst = select(first, kindOf("OUT", kLoaderVid));
    // kFirstDataReport is 3, so the slice ends with WRITE and contains no data report.
    checkSentReports(f, withoutRepeatedKeepReads(sentFirst),
                     {expected.begin(), expected.begin() + kFirstDataReport}, true);
    checkReadReplies(f, first, r.flashBefore, prepared);
    const auto failures = select(first, kindOf("FAIL", kLoaderVid));
    f.expect(std::any_of(failures.begin(), failures.end(),
                         [](const TraceLine* l) {
                             return l->text.find("no echo within 5 s of WRITE") !=
                                    std::string::npos;
                         }),
             "the first run did not fail for want of the echo");
    f.expect(std::none_of(first.begin(), first.end(),
                          [&](const TraceLine& l) { return l.kind == "IN" && l.bytes == echo; }),
             "the echo reached the first run: it was not late");
    const auto firstExit = event(r, "FIRST-EXIT");
    f.expect(firstExit && *firstExit != 0, "the first run did not exit with a failure");

    // Between the runs the echo went into the endpoint, where nobody read it.
    RunRecords second;
    // The event counts trace lines only, so the device log is divided at its own note. OUT lines
    // before the note belong to the first run; the note itself and everything else go to the
    // second.
    bool queued = false;
    std::vector<Report> receivedFirst;
    for (const DeviceLine& line : r.device) {
        queued = queued || (line.kind == "NOTE" && line.text == "late echo queued");
        if (!queued && line.kind == "OUT")
            receivedFirst.push_back(line.bytes);
        else
            second.device.push_back(line);
    }
    f.expect(queued, "the controller did not queue the late echo");
    f.expect(receivedFirst == bytesOf(sentFirst),
             "before the late echo the controller received other reports than the first run sent");

    // The second run is a complete update of a loader whose programmed range
    // is erased; the late echo it may meet before its ERASE is left out.
    bool erased = false;
    // Dropping stops at ERASE because the second run's own WRITE is answered with the very same
    // bytes, and that echo must stay in the trace.
    for (const TraceLine& line : trace.subspan(firstLines)) {
        erased = erased || (line.kind == "OUT" && line.bytes == expected[1]);
        if (!erased && line.kind == "IN" && line.bytes == echo)
            continue;
        second.trace.push_back(line);
    }
    second.events = r.events;
    // There is no dump from between the runs, so the flash the second run met is derived: the
    // original with its programmed range at 0xFF. `prepared` still carries the original keep
    // block.
    second.flashBefore = withProgramRangeErased(r.flashBefore);
    second.flashAfter = r.flashAfter;
    checkCompleteUpdate(f, second, prepared, false);
    f.expect(notesRestore(second),
             "no NOTE in the second run that the keep block was restored from the journal");
    // Compared with r.flashBefore, since the keep block in second.flashBefore is erased.
    f.expect(holdsOwnKeepBlock(r.flashAfter, r.flashBefore),
             "the controller's own keep block is not in its flash");
}

namespace {

std::string upperHex(Flash::const_iterator from, std::size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < count; ++i, ++from) {
        text += digits[*from >> 4];
        text += digits[*from & 0x0F];
    }
    return text;
}

} // namespace

void checkKeepBlockElsewhere(Findings& f, const RunRecords& r, const Flash& prepared,
                             const std::string& dir) {
    const auto split = event(r, "SECOND-RUN");
    f.expect(split.has_value(), "the events do not say where the bench's run starts");
    if (!split)
        return;
    const std::span<const TraceLine> trace(r.trace);
    const std::size_t firstLines = std::min(static_cast<std::size_t>(*split), trace.size());
    const std::span<const TraceLine> first = trace.first(firstLines);
    const std::vector<Report> expected = expectedUpdateReports(prepared);

    // The line: the reports of the image up to the data phase, then the drop.
    const auto sentFirst = withoutRepeatedKeepReads(select(first, kindOf("OUT", kLoaderVid)));
    checkSentReports(f, sentFirst, expected, false);
    f.expect(sentFirst.size() > kFirstDataReport,
             "the line's run did not get past ERASE into the data phase (" +
                 std::to_string(sentFirst.size()) + " reports)");
    const auto failures = select(first, kindOf("FAIL", kLoaderVid));
    f.expect(std::any_of(failures.begin(), failures.end(),
                         [](const TraceLine* l) { return l->text.rfind("data", 0) == 0; }),
             "no FAIL line of the data phase in the line's run");
    const auto firstExit = event(r, "FIRST-EXIT");
    f.expect(firstExit == 1, "the line's run did not exit 1 (failed)");

    // Its record carries the controller's serial number and own bytes.
    const std::string serial = firstLine(dir + "/serial");
    const std::string record = firstLine(dir + "/results-line.jsonl");
    f.expect(!serial.empty(), "the controller listed no serial number in normal mode");
    f.expect(record.find("\"keep_block\":{") != std::string::npos,
             "the line's results record carries no keep block");
    f.expect(record.find("\"bytes\":\"" + upperHex(r.flashBefore.begin() + kKeepBlock, kBlock) +
                         "\"") != std::string::npos,
             "the line's results record does not carry the controller's own keep block");
    f.expect(!serial.empty() && record.find("\"serial\":\"" + serial + "\"}") != std::string::npos,
             "the keep block in the line's record does not carry the serial number " + serial);

    // The bench: the loader as the drop left it (its keep block erased), the
    // device log from its return on, a complete update from the record.
    RunRecords second;
    second.trace.assign(trace.begin() + static_cast<std::ptrdiff_t>(firstLines), trace.end());
    bool dropped = false;
    for (const DeviceLine& line : r.device) {
        if (dropped)
            second.device.push_back(line);
        dropped = dropped || (line.kind == "DETACH" && line.text == "dropped");
    }
    f.expect(dropped, "the controller did not drop off the bus");
    second.events = r.events;
    second.flashBefore = withProgramRangeErased(r.flashBefore);
    second.flashAfter = r.flashAfter;
    checkCompleteUpdate(f, second, prepared, false);
    f.expect(notesRestore(second), "no NOTE in the bench's run that the keep block was restored");
    f.expect(holdsOwnKeepBlock(r.flashAfter, r.flashBefore),
             "the controller's own keep block is not in its flash");
}

// Returns 1 if either run's records cannot be loaded, as nothing can be compared then; otherwise
// the number of findings, 0 when everything held.
int checkPowerCut(const std::string& dir, const Flash& image) {
    RunRecords first;
    RunRecords second;
    std::string error;
    if (!loadRunRecords(dir + "/first", first, error) ||
        !loadRunRecords(dir + "/second", second, error)) {
        std::printf("power-cut: %s\n", error.c_str());
        return 1;
    }
    // Needs the flash from before the first run; in the second run's starting dump the keep block
    // should already be gone.
    const Flash prepared = preparedImage(image, quelmar::config::kScrambleKey, first.flashBefore);
    const std::vector<Report> expected = expectedUpdateReports(prepared);
    Findings f;

    // Before the cut: the keep block read, ERASE, and then the power went.
    const auto sent = select(first.trace, kindOf("OUT", kLoaderVid));
    checkSentReports(f, withoutRepeatedKeepReads(sent),
                     {expected.begin(), expected.begin() + kReportsUntilErase}, true);
    checkReadReplies(f, first.trace, first.flashBefore, prepared);
    f.expect(receivedAsLoader(first) == bytesOf(sent),
             "before the cut the controller received other reports than the trace shows");
    f.expect(std::ifstream(dir + "/cut").good(), "the power was not cut after the erase");
    // Compares the whole flash, so a changed byte outside the programmed range is a finding too.
    f.expect(first.flashAfter == withProgramRangeErased(first.flashBefore),
             "at the cut the flash was not the controller's own with its programmed range erased");

    // After it: the same controller on the same port, its flash as the cut
    // left it, updated with its own keep block from the journal.
    f.expect(second.flashBefore == first.flashAfter,
             "the controller's flash did not outlive the cut");
    const std::string port = firstLine(dir + "/first/port");
    // The test for an empty name keeps two missing port files from passing as the same port.
    f.expect(!port.empty() && port == firstLine(dir + "/second/port"),
             "the controller did not come back on the port it had before the cut");
    checkCompleteUpdate(f, second, prepared, false);
    f.expect(notesRestore(second), "no NOTE that the keep block was restored from the journal (" +
                                       journalState(second) + ")");
    f.expect(holdsOwnKeepBlock(second.flashAfter, first.flashBefore),
             "the controller's own keep block is not in its flash");
    checkNoUseAfterRelease(f, first);
    checkNoUseAfterRelease(f, second);
    // Asked of the second run only, because the power cut ended the first one midway.
    checkClosedCleanly(f, second);
    return f.count();
}

} // namespace quelmar::e2e
