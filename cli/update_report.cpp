#include "cli/update_report.h"

#include "cli/terminal_text.h"

#include "core/timing.h"

namespace quelmar::cli {

using update::Outcome;
using update::UnitStep;

namespace {

QString modeWord(update::UnitMode mode) {
    return mode == update::UnitMode::Loader ? QStringLiteral("loader") : QStringLiteral("normal");
}

long long secondsOf(std::chrono::milliseconds wait) {
    return std::chrono::duration_cast<std::chrono::seconds>(wait).count();
}

} // namespace

void UpdateReport::unitPlugged(const std::string& port, update::UnitMode mode, const QString& id) {
    reporter_.plugged(port, modeWord(mode), id);
}

void UpdateReport::unitClaimed(const std::string& port, update::UnitMode mode, const QString& id,
                               const QString& version) {
    reporter_.claimed(port, modeWord(mode), id, version);
}

void UpdateReport::unitPhase(const std::string& port, const QString& name) {
    reporter_.phase(port, name);
}

void UpdateReport::unitProgress(const std::string& port, int percent, double secondsLeft) {
    reporter_.progress(port, percent, secondsLeft);
}

void UpdateReport::unitNotice(const std::string& port, const QString& text) {
    if (text == update::Gang::leftAloneNotice(imageVersion_))
        reporter_.notice(port, text + QStringLiteral(" (--force updates it anyway)"));
    else
        reporter_.notice(port, text);
}

void UpdateReport::unitCameBack(const std::string& port, const QString& version) {
    reporter_.cameBack(port, version);
}

QString UpdateReport::failureSentence(const UnitResult& r) const {
    const QString port = QString::fromStdString(r.port);
    switch (r.outcome) {
    case Outcome::Ok:
    case Outcome::UpToDate:
        return {};
    case Outcome::NoAccess:
        switch (r.step) {
        case UnitStep::AwaitLoader:
            return QStringLiteral("The controller at port %1 restarted into its loader, but the "
                                  "loader cannot be opened. ")
                       .arg(port) +
                   kUdevHint;
        case UnitStep::AwaitComeback:
            return QStringLiteral("The controller at port %1 came back but cannot be opened to "
                                  "read its version. ")
                       .arg(port) +
                   kUdevHint;
        case UnitStep::Claim:
        case UnitStep::Update:
            break;
        }
        return QStringLiteral("The controller at port %1 is present but cannot be opened. ")
                   .arg(port) +
               kUdevHint;
    case Outcome::NotBack:
        return QStringLiteral("The controller at port %1 was updated and reset but did not come "
                              "back in normal mode within %2 s. Unplug it and plug it in again; "
                              "'quelmar-d115-cli list' shows its version.")
            .arg(port)
            .arg(secondsOf(timing::kRestartWait));
    case Outcome::Failed:
        break;
    }
    switch (r.step) {
    case UnitStep::AwaitLoader:
        return QStringLiteral("The controller at port %1 did not restart into its loader within "
                              "%2 s. Unplug it, plug it in again and run the update again.")
            .arg(port)
            .arg(secondsOf(timing::kLoaderWait));
    case UnitStep::AwaitComeback:
        return QStringLiteral("The controller at port %1 came back with firmware %2, not %3. Run "
                              "the update again with --force.")
            .arg(port, printable(r.newVersion), imageVersion_);
    case UnitStep::Claim:
    case UnitStep::Update:
        break;
    }
    return QStringLiteral("The update of the controller at port %1 failed: %2. It stays in its "
                          "loader: plug it in again and run the update again.")
        .arg(port, r.failure);
}

void UpdateReport::unitResult(const UnitResult& result) {
    if (const QString sentence = failureSentence(result); !sentence.isEmpty())
        reporter_.error(sentence);
    reporter_.result(result);
    exitCode_.add(result.outcome);
    tally_.add(result.outcome);
}

void UpdateReport::runMessage(const QString& sentence) {
    reporter_.error(sentence);
}

void UpdateReport::runWaiting() {
    reporter_.say(QStringLiteral("Waiting for a controller..."));
}

void UpdateReport::sleepNotHeldOff(const QString& why) {
    const QString text = QStringLiteral("sleep is not held off: %1").arg(why);
    if (reporter_.style() == Style::Json)
        reporter_.notice({}, text);
    else
        reporter_.say(text);
}

int UpdateReport::runEnded(update::RunEnd how) {
    if (tallied_ && (tally_.units > 0 || loop_)) {
        tally_.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        reporter_.tally(tally_);
    }
    return exitCodeOf(how, exitCode_.code());
}

} // namespace quelmar::cli
