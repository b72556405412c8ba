// What became of one controller, and the exit code it stands for.
#pragma once

#include "cli/exit_codes.h"

#include <QString>

#include <cstdint>
#include <string>

namespace quelmar::cli {

enum class Outcome { Ok, UpToDate, Failed, NotBack, NoAccess };

struct UnitResult {
    std::string port;
    QString oldVersion; // as the controller reported it; "loader" when it started there
    QString newVersion; // as it reported it when it came back; empty when it did not
    Outcome outcome = Outcome::Failed;
    // For a failure: where it happened and why.
    QString phase;
    int block = -1;
    std::uint32_t address = 0;
    QString reason;
    double seconds = 0;
};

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
    }
    return kExitFailed;
}

// The word of the result line and of the JSON "result" field.
inline QString outcomeWord(Outcome outcome) {
    switch (outcome) {
    case Outcome::Ok:
        return QStringLiteral("ok");
    case Outcome::UpToDate:
        return QStringLiteral("up-to-date");
    case Outcome::Failed:
        return QStringLiteral("failed");
    case Outcome::NotBack:
        return QStringLiteral("not-back");
    case Outcome::NoAccess:
        return QStringLiteral("no-access");
    }
    return QStringLiteral("failed");
}

// The run's code: 0 when every unit is fine, else the smallest failure code.
class ExitCode {
public:
    void add(Outcome outcome) {
        const int code = exitCodeOf(outcome);
        if (code != kExitOk && (worst_ == kExitOk || code < worst_))
            worst_ = code;
    }
    int code() const { return worst_; }

private:
    int worst_ = kExitOk;
};

} // namespace quelmar::cli
