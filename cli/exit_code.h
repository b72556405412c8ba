// The exit code a controller's outcome and the run's end stand for.
#pragma once

#include "cli/exit_codes.h"
#include "update/run_end.h"
#include "update/unit_outcome.h"

namespace quelmar::cli {

using update::Outcome;

inline int exitCodeOf(Outcome outcome) {
    switch (outcome) {
    case Outcome::Ok:
    case Outcome::UpToDate:
        return kExitOk;
    case Outcome::Failed:
        return kExitFailed;
    case Outcome::NotBack:
        return kExitNotBack;
    case Outcome::NoAccess:
        return kExitNoAccess;
    case Outcome::KeepBlockMissing:
        return kExitKeepBlockMissing;
    case Outcome::Busy:
        return kExitBusy;
    }
    return kExitFailed;
}

// The code of a run that ended `how`, once the outcome of every unit is in
// `units` (0 when every unit is fine, else the smallest failure code).
inline int exitCodeOf(update::RunEnd how, int units) {
    switch (how) {
    case update::RunEnd::Done:
        return units;
    case update::RunEnd::Interrupted:
        return kExitInterrupted;
    case update::RunEnd::SeveralPresent:
        return kExitUsage;
    case update::RunEnd::NoController:
        return kExitNoDevice;
    }
    return kExitFailed;
}

// The run's code: 0 when every unit is fine, else the smallest failure code.
class ExitCode {
public:
    void add(Outcome outcome) { add(exitCodeOf(outcome)); }
    void add(int code) {
        if (code != kExitOk && (worst_ == kExitOk || code < worst_))
            worst_ = code;
    }
    int code() const { return worst_; }

private:
    int worst_ = kExitOk;
};

} // namespace quelmar::cli
