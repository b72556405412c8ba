// e2e-trace-check SCENARIO DIR: checks, byte for byte, what the program sent
// and received in one end-to-end scenario against what the image, the key and
// the controller's flash say it must be. Prints every finding; exit 0 when
// there is none.
#include "recovery_checks.h"
#include "trace_checks.h"
#include "window_checks.h"

#include "quelmar_config.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace quelmar::e2e;

void checkNormalUpdate(Findings& f, const RunRecords& r, const Flash& prepared) {
    checkEnterLoader(f, r, true);
    checkCompleteUpdate(f, r, prepared);
}

// The command-line updater: claim, version, the enter-loader request, the
// update and the version it comes back with; exit code 0.
void checkCliUpdate(Findings& f, const RunRecords& r, const Flash& prepared) {
    checkEnterLoader(f, r, false);
    checkCompleteUpdate(f, r, prepared, false);
}

// Two command-line updaters at once on one controller: the controller took
// exactly one ERASE; the run that updated it passes the single update's
// checks; the other ended busy (7), having claimed nothing, sent nothing and
// named the program that held the port.
void checkTwoPrograms(Findings& f, const RunRecords& r, const Flash& prepared) {
    const auto first = event(r, "EXIT-1");
    const auto second = event(r, "EXIT-2");
    f.expect(first && second && ((*first == 0 && *second == 7) || (*first == 7 && *second == 0)),
             "not one run ending 0 and the other 7 (busy): " + std::to_string(first.value_or(-1)) +
                 " and " + std::to_string(second.value_or(-1)));
    const Report erase = expectedUpdateReports(prepared).at(1);
    const auto received = receivedAsLoader(r);
    const auto erases = std::count(received.begin(), received.end(), erase);
    f.expect(erases == 1,
             "the controller took ERASE " + std::to_string(erases) + " times, not once");
    f.expect(event(r, "OTHER-CLAIMS") == 0, "the busy run claimed the controller");
    f.expect(event(r, "OTHER-OUTS") == 0, "the busy run sent reports");
    f.expect(event(r, "OTHER-NAMED-HOLDER").has_value(),
             "the busy run did not name the program holding the port");
    checkCliUpdate(f, r, prepared);
}

void checkLoaderAtStart(Findings& f, const RunRecords& r, const Flash& prepared) {
    const auto claims = select(r.trace, [](const TraceLine& l) { return l.kind == "CLAIM"; });
    f.expect(!claims.empty() && claims.front()->vid == kLoaderVid,
             "the loader was not claimed first");
    f.expect(!event(r, "CLICK"), "the driver clicked although no click is needed");
    checkCompleteUpdate(f, r, prepared);
}

void checkUnplugMidWrite(Findings& f, const RunRecords& r, const Flash& prepared) {
    const auto sent = select(r.trace, kindOf("OUT", kLoaderVid));
    const auto stream = withoutRepeatedKeepReads(sent);
    const std::vector<Report> expected = expectedUpdateReports(prepared);
    checkSentReports(f, stream, expected, false);
    f.expect(stream.size() > kFirstDataReport && stream.size() < kFirstVerifyRead,
             "the reports did not stop inside the data phase (" + std::to_string(stream.size()) +
                 " sent)");
    // The report in flight when the controller dropped off arrived there but
    // its write failed, so the controller may hold one more than the trace.
    const auto received = receivedAsLoader(r);
    const bool sameStart = std::equal(
        sent.begin(),
        sent.begin() + static_cast<std::ptrdiff_t>(std::min(sent.size(), received.size())),
        received.begin(), [](const TraceLine* a, const Report& b) { return a->bytes == b; });
    f.expect(sameStart && (received.size() == sent.size() || received.size() == sent.size() + 1),
             "the controller received other reports than the trace shows");
    const auto receivedStream = withoutRepeatedKeepReads(received);
    f.expect(receivedStream.size() <= expected.size() &&
                 std::equal(receivedStream.begin(), receivedStream.end(), expected.begin()),
             "the controller received other reports than the image gives");
    f.expect(std::any_of(
                 r.device.begin(), r.device.end(),
                 [](const DeviceLine& l) { return l.kind == "DETACH" && l.text == "unplugged"; }),
             "the controller did not drop off the bus");
    const auto failures = select(r.trace, kindOf("FAIL", kLoaderVid));
    f.expect(!failures.empty(), "no FAIL line for the vanished loader");
    f.expect(failures.empty() || sent.empty() ||
                 sent.back()->lineNumber < failures.front()->lineNumber,
             "reports went to the loader after its failure");
    f.expect(!select(r.trace, kindOf("RELEASE", kLoaderVid)).empty(),
             "the vanished loader was not released");
    f.expect(event(r, "BOX-SHOWN").has_value(), "no message box told of the failure");
    f.expect(event(r, "ALIVE").has_value(), "the program did not survive the failure");
}

// Two controllers updated at once, by the command-line updater or the
// station: each one's records (its own lines of the trace, split off by
// port) pass the single update's checks, and every line of the whole trace
// names its device with its port. The station's trace is the command-line
// updater's but for the times, so the same checks apply to both.
int checkGang(const std::string& scenario, const std::string& dir, const Flash& image) {
    int findings = 0;
    Flash keepBlocks[2];
    int index = 0;
    for (const char* unit : {"a", "b"}) {
        RunRecords records;
        std::string error;
        if (!loadRunRecords(dir + "/" + unit, records, error)) {
            std::printf("%s %s: %s\n", scenario.c_str(), unit, error.c_str());
            return 1;
        }
        std::printf("%s, controller %s:\n", scenario.c_str(), unit);
        const Flash prepared =
            preparedImage(image, quelmar::config::kScrambleKey, records.flashBefore);
        Findings f;
        checkCliUpdate(f, records, prepared);
        checkNoUseAfterRelease(f, records);
        checkClosedCleanly(f, records);
        f.expect(records.trace.size() > 600, "its part of the trace is too short");
        if (scenario == "station-gang") {
            // Started from the keyboard, stopped once both had their result,
            // and closed on request.
            const auto start = event(records, "START-LINE");
            const auto stop = event(records, "STOP-LINE");
            f.expect(start.has_value(), "the line was not started");
            f.expect(event(records, "RESULTS").has_value() && stop.has_value(),
                     "the line was not stopped after both units had their result");
            f.expect(event(records, "CLOSE-MS").has_value(), "the window did not close when asked");
        }
        keepBlocks[index++].assign(records.flashBefore.begin() + kKeepBlock,
                                   records.flashBefore.begin() + kKeepBlock + kBlock);
        findings += f.count();
    }
    // The same keep block in both would let one's bytes in the other's flash pass.
    if (keepBlocks[0] == keepBlocks[1]) {
        std::printf("  - both controllers started with the same keep block\n");
        ++findings;
    }
    std::FILE* trace = std::fopen((dir + "/trace.log").c_str(), "r");
    if (!trace) {
        std::printf("%s: no trace\n", scenario.c_str());
        return 1;
    }
    char line[512];
    int unnamed = 0;
    while (std::fgets(line, sizeof line, trace)) {
        const char* third = std::strchr(line, ' ');
        third = third ? std::strchr(third + 1, ' ') : nullptr;
        const char* end = third ? std::strchr(third + 1, ' ') : nullptr;
        const std::string device =
            third ? std::string(third + 1, end ? end : third + 1 + std::strlen(third + 1)) : "";
        if (device.find('@') == std::string::npos)
            ++unnamed;
    }
    std::fclose(trace);
    if (unnamed > 0) {
        std::printf("  - %d trace lines do not name their device's port\n", unnamed);
        ++findings;
    }
    return findings == 0 ? 0 : 1;
}

// The loader dropped off in the data phase, came back in loader mode, and the
// second update wrote the controller's own keep block from the journal.
void checkDropAndBack(Findings& f, const RunRecords& r, const Flash& prepared) {
    // A walk passing the claimed loader again leaves "claim refused" lines;
    // the drop-off's failure is the first other one.
    const auto failures = select(r.trace, [](const TraceLine& l) {
        return l.kind == "FAIL" && l.vid == kLoaderVid && l.text.rfind("claim", 0) != 0;
    });
    f.expect(!failures.empty(), "no FAIL line for the loader that dropped off");
    if (failures.empty())
        return;
    const std::size_t failedAt = failures.front()->lineNumber;
    std::vector<const TraceLine*> first;
    std::vector<const TraceLine*> second;
    for (const TraceLine* line : select(r.trace, kindOf("OUT", kLoaderVid)))
        (line->lineNumber < failedAt ? first : second).push_back(line);
    first = withoutRepeatedKeepReads(first);
    second = withoutRepeatedKeepReads(second);

    const std::vector<Report> expected = expectedUpdateReports(prepared);
    const std::size_t keepBlockData = kFirstDataReport + (kKeepBlock - kProgStart) / kBlock;
    checkSentReports(f, first, expected, false);
    f.expect(first.size() > kFirstDataReport && first.size() <= keepBlockData,
             "the first update did not stop in the data phase before the keep block (" +
                 std::to_string(first.size()) + " reports)");
    // The same reports as for a controller that never lost its bytes, but
    // for byte 64 of the commands before the first data report: it still
    // holds what the first update put there last, the end of the data block
    // whose report did not go out.
    std::vector<Report> expectedAgain = expected;
    if (first.size() > kFirstDataReport) {
        const std::size_t unsentBlock = first.size() - kFirstDataReport;
        const std::uint8_t carried = prepared[kProgStart + unsentBlock * kBlock + kBlock - 1];
        for (std::size_t i = 0; i < kFirstDataReport; ++i)
            expectedAgain[i][64] = carried;
    }
    checkSentReports(f, second, expectedAgain, true);

    // The second update read the keep block erased and said where its bytes
    // came from.
    const auto readAgain = std::find_if(r.trace.begin(), r.trace.end(), [&](const TraceLine& l) {
        return l.lineNumber > failedAt && l.kind == "IN" && l.vid == kLoaderVid;
    });
    Flash erased(r.flashBefore);
    std::fill(erased.begin() + kProgStart, erased.begin() + kProgEnd, 0xFF);
    f.expect(readAgain != r.trace.end() && readAgain->bytes == replyFor(erased, kKeepBlock),
             "the second update did not read an erased keep block");
    const auto notes = select(r.trace, kindOf("NOTE", kLoaderVid));
    f.expect(std::any_of(notes.begin(), notes.end(),
                         [&](const TraceLine* l) {
                             return l->lineNumber > failedAt &&
                                    l->text == "Keep block restored from journal";
                         }),
             "no NOTE that the keep block was restored from the journal");

    f.expect(std::equal(r.flashAfter.begin() + kKeepBlock,
                        r.flashAfter.begin() + kKeepBlock + kBlock,
                        r.flashBefore.begin() + kKeepBlock),
             "the controller's own keep block is not in its flash");
    f.expect(std::equal(r.flashAfter.begin() + kProgStart, r.flashAfter.begin() + kProgEnd,
                        prepared.begin() + kProgStart),
             "the controller's flash does not hold the prepared image");
    const auto closings = std::count_if(r.events.begin(), r.events.end(),
                                        [](const Event& e) { return e.what == "BOX-CLOSING"; });
    f.expect(closings == 2, "not two verdict boxes (\"ISP fail\", then \"ISP OK\")");
    const auto versions = select(r.trace, stringOf(kNormalVid, 200));
    f.expect(!versions.empty() && endsWith(versions.back()->text, versionDigits(prepared)),
             "the controller did not come back in normal mode with version " +
                 versionDigits(prepared));
    f.expect(event(r, "NOT-BACK") == std::nullopt, "the driver gave up waiting for the comeback");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCENARIO DIR\n", argv[0]);
        return 2;
    }
    const std::string scenario = argv[1];
    if (scenario == "cli-gang" || scenario == "station-gang") {
        const Flash image = readBinary(QUELMAR_E2E_IMAGE);
        return checkGang(scenario, argv[2], image);
    }
    if (scenario == "window-restarts") {
        const Flash image = readBinary(QUELMAR_E2E_IMAGE);
        return checkWindowRestarts(argv[2], image) == 0 ? 0 : 1;
    }
    if (scenario == "power-cut") {
        const Flash image = readBinary(QUELMAR_E2E_IMAGE);
        return checkPowerCut(argv[2], image) == 0 ? 0 : 1;
    }
    RunRecords records;
    std::string error;
    if (!loadRunRecords(argv[2], records, error)) {
        std::printf("%s: %s\n", scenario.c_str(), error.c_str());
        return 1;
    }
    const Flash image = readBinary(QUELMAR_E2E_IMAGE);
    if (image.size() != records.flashBefore.size()) {
        std::printf("%s: cannot read the image %s\n", scenario.c_str(), QUELMAR_E2E_IMAGE);
        return 1;
    }
    const Flash prepared = preparedImage(image, quelmar::config::kScrambleKey, records.flashBefore);

    Findings findings;
    if (scenario == "normal-update")
        checkNormalUpdate(findings, records, prepared);
    else if (scenario == "loader-at-start")
        checkLoaderAtStart(findings, records, prepared);
    else if (scenario == "keep-block-elsewhere")
        checkKeepBlockElsewhere(findings, records, prepared, argv[2]);
    else if (scenario == "unplug-mid-write")
        checkUnplugMidWrite(findings, records, prepared);
    else if (scenario == "cli-update")
        checkCliUpdate(findings, records, prepared);
    else if (scenario == "drop-and-back")
        checkDropAndBack(findings, records, prepared);
    else if (scenario == "late-echo")
        checkLateEcho(findings, records, prepared);
    else if (scenario == "leftover-reply")
        checkLeftoverReply(findings, records, prepared);
    else if (scenario == "two-programs")
        checkTwoPrograms(findings, records, prepared);
    else if (scenario == "window-logout")
        checkWindowLogout(findings, records, prepared);
    else {
        std::printf("unknown scenario %s\n", scenario.c_str());
        return 2;
    }
    checkNoUseAfterRelease(findings, records);
    // A logout ends the program without a close request; its own check says how.
    if (scenario != "window-logout")
        checkClosedCleanly(findings, records);
    return findings.count() == 0 ? 0 : 1;
}
