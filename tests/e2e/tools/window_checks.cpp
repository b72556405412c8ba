#include "window_checks.h"

#include "expected_reports.h"
#include "trace_checks.h"

#include "quelmar_config.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace quelmar::e2e {

namespace {

// The update's one RESULT line, and it says ok.
void checkResultOk(Findings& f, const RunRecords& r) {
    const auto results = select(r.trace, kindOf("RESULT", kLoaderVid));
    f.expect(results.size() == 1 && results.front()->text.rfind("ok", 0) == 0,
             "the trace has " + std::to_string(results.size()) +
                 " RESULT lines for the loader, not one saying ok");
}

std::string describeRun(const RunRecords& r) {
    return "loader after " + std::to_string(event(r, "LOADER-DELAY-MS").value_or(-1)) +
           " ms, normal mode after " + std::to_string(event(r, "NORMAL-DELAY-MS").value_or(-1)) +
           " ms, " + std::to_string(event(r, "HOGS").value_or(-1)) + " busy loops; " +
           std::to_string(event(r, "RUN-SECONDS").value_or(-1)) + " s";
}

} // namespace

int checkWindowRestarts(const std::string& dir, const Flash& image) {
    int runs = 0;
    std::ifstream(dir + "/runs") >> runs;
    if (runs <= 0) {
        std::printf("window-restarts: no runs recorded in %s/runs\n", dir.c_str());
        return 1;
    }
    int findings = 0;
    for (int run = 1; run <= runs; ++run) {
        RunRecords records;
        std::string error;
        if (!loadRunRecords(dir + "/" + std::to_string(run), records, error)) {
            std::printf("window-restarts, run %d: %s\n", run, error.c_str());
            ++findings;
            continue;
        }
        std::printf("window-restarts, run %d (%s):\n", run, describeRun(records).c_str());
        const Flash prepared =
            preparedImage(image, quelmar::config::kScrambleKey, records.flashBefore);
        Findings f;
        checkEnterLoader(f, records, true);
        checkCompleteUpdate(f, records, prepared);
        checkResultOk(f, records);
        checkNoUseAfterRelease(f, records);
        checkClosedCleanly(f, records);
        f.expect(event(records, "DONE") == 0, "the driver's steps did not all succeed");
        if (f.count() == 0)
            std::printf("  ok\n");
        findings += f.count();
    }
    return findings;
}

void checkWindowLogout(Findings& f, const RunRecords& r, const Flash& prepared) {
    checkEnterLoader(f, r, true);
    const auto sent = select(r.trace, kindOf("OUT", kLoaderVid));
    const auto stream = withoutRepeatedKeepReads(sent);
    checkSentReports(f, stream, expectedUpdateReports(prepared), true);
    checkReadReplies(f, r.trace, r.flashBefore, prepared);
    std::vector<Report> traced;
    for (const TraceLine* line : sent)
        traced.push_back(line->bytes);
    f.expect(receivedAsLoader(r) == traced,
             "the controller received other reports than the trace shows");
    checkResultOk(f, r);

    const auto term = event(r, "TERM");
    const auto beforeTerm = std::count_if(stream.begin(), stream.end(), [&](const TraceLine* l) {
        return term && static_cast<long long>(l->lineNumber) <= *term;
    });
    f.expect(term && beforeTerm > static_cast<long>(kFirstDataReport) &&
                 beforeTerm < static_cast<long>(kFirstVerifyRead),
             "SIGTERM was not sent in the data phase (" + std::to_string(beforeTerm) +
                 " reports had gone to the loader)");

    const auto released = select(r.trace, kindOf("RELEASE", kLoaderVid));
    f.expect(!released.empty() && !sent.empty() &&
                 released.back()->lineNumber > sent.back()->lineNumber,
             "the loader was not released after RESET");
    f.expect(std::equal(r.flashAfter.begin() + kProgStart, r.flashAfter.begin() + kProgEnd,
                        prepared.begin() + kProgStart),
             "the controller's flash does not hold the prepared image");

    // After the loader's attachment the controller attached once more, in
    // normal mode: RESET restarted it.
    const auto loaderAttach =
        std::find_if(r.device.begin(), r.device.end(),
                     [](const DeviceLine& l) { return l.kind == "ATTACH" && l.vid == kLoaderVid; });
    const bool backInNormal = loaderAttach != r.device.end() &&
                              std::any_of(loaderAttach, r.device.end(), [](const DeviceLine& l) {
                                  return l.kind == "ATTACH" && l.vid == kNormalVid;
                              });
    f.expect(backInNormal && event(r, "BACK").has_value(),
             "the controller did not come back in normal mode");

    const auto exit = std::find_if(r.events.begin(), r.events.end(),
                                   [](const Event& e) { return e.what == "EXIT"; });
    f.expect(exit != r.events.end() && exit->number == 0,
             exit == r.events.end() || !exit->number
                 ? "the program did not end after SIGTERM"
                 : "the program ended with status " + std::to_string(*exit->number) +
                       " after SIGTERM, not 0");
}

} // namespace quelmar::e2e
