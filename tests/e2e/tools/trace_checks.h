// The checks that several end-to-end scenarios share: findings, picking
// trace lines, and a whole update of the loader judged against the image.
#pragma once

#include "expected_reports.h"
#include "run_records.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quelmar::e2e {

extern const std::uint16_t kNormalVid;
extern const std::uint16_t kLoaderVid;

// Prints each failed expectation as it comes and counts them.
class Findings {
public:
    void expect(bool ok, const std::string& what);
    int count() const { return count_; }

private:
    int count_ = 0;
};

std::string hex(const Report& report);
// The version as string 200 ends with it ("207").
std::string versionDigits(const Flash& flash);
bool endsWith(const std::string& text, const std::string& tail);

using LinePredicate = std::function<bool(const TraceLine&)>;
std::vector<const TraceLine*> select(std::span<const TraceLine> lines, const LinePredicate& wanted);
LinePredicate kindOf(const char* kind, std::uint16_t vid);
LinePredicate stringOf(std::uint16_t vid, unsigned index);
// The number of the first event named `what` (0 when it has none).
std::optional<long long> event(const RunRecords& r, const std::string& what);

// The reports the controller received while it was attached as the loader.
std::vector<Report> receivedAsLoader(const RunRecords& r);

// Sent reports equal the expected ones, from the first on; `complete` asks for
// all of them.
void checkSentReports(Findings& f, const std::vector<const TraceLine*>& sent,
                      const std::vector<Report>& expected, bool complete);
// The sent reports without repeats of a first keep-block READ: a program
// reads the block until two replies agree.
std::vector<const TraceLine*> withoutRepeatedKeepReads(const std::vector<const TraceLine*>& sent);
std::vector<Report> withoutRepeatedKeepReads(const std::vector<Report>& reports);
// Each READ's reply, the next input report of the loader, carries the block:
// from `before` until the first ERASE among `lines`, from `after` once it
// has gone out.
void checkReadReplies(Findings& f, std::span<const TraceLine> lines, const Flash& before,
                      const Flash& after);

// A released device is not used again until it is claimed anew.
void checkNoUseAfterRelease(Findings& f, const RunRecords& r);
void checkClosedCleanly(Findings& f, const RunRecords& r);

// From the normal-mode claim to the loader's: the version read, one
// enter-loader request (after a ready report where the window waits for one),
// nothing sent to the normal-mode controller, the loader claimed after it.
void checkEnterLoader(Findings& f, const RunRecords& r, bool readyFirst);

// A complete update of the loader, verified, reset (by the window after
// "ISP OK" was closed), and the controller back in normal mode with the new
// version.
void checkCompleteUpdate(Findings& f, const RunRecords& r, const Flash& prepared,
                         bool window = true);

} // namespace quelmar::e2e
