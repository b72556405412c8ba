#include "cli/update_report.h"

#include "cli/update_words.h"
#include "update/progress.h"

#include <QCoreApplication>

namespace quelmar::cli {

namespace {

QString modeWord(update::UnitMode mode) {
    return mode == update::UnitMode::Loader
               ? QCoreApplication::translate("cli/update_report", "loader")
               : QCoreApplication::translate("cli/update_report", "normal");
}

} // namespace

void UpdateReport::unitPlugged(const std::string& port, update::UnitMode mode, const QString& id) {
    reporter_.plugged(port, modeWord(mode), id);
}

void UpdateReport::unitClaimed(const std::string& port, update::UnitMode mode, const QString& id,
                               const QString& version) {
    reporter_.claimed(port, modeWord(mode), id, version);
}

void UpdateReport::unitPhase(const std::string& port, update::Phase phase) {
    reporter_.phase(port, launch::phaseShown(phase));
}

void UpdateReport::unitProgress(const std::string& port, double fraction, double secondsLeft) {
    reporter_.progress(port, update::percentOf(fraction), secondsLeft);
}

void UpdateReport::unitNotice(const std::string& port, const update::Notice& notice) {
    reporter_.notice(port, noticeText(notice));
}

void UpdateReport::unitCameBack(const std::string& port, const QString& version) {
    reporter_.cameBack(port, version);
}

void UpdateReport::unitResult(const UnitResult& result) {
    if (const QString sentence = failureSentence(result, imageVersion_, resultsPath_);
        !sentence.isEmpty())
        reporter_.error(sentence);
    reporter_.result(result);
    // A block found by serial number for a unit that holds its own, or
    // under another loader: the request does not apply, and nothing was
    // done. A journal file named by hand for a block that holds its own
    // bytes keeps the failed update's code 1, which scripts already take.
    const update::Problem problem = result.cause.problem;
    const bool notApplicable =
        result.outcome == update::Outcome::Failed &&
        (problem == update::Problem::NamedBlockOtherLoader ||
         (keepBlockSearched_ && problem == update::Problem::KeepBlockNotErased));
    exitCode_.add(notApplicable ? kExitUsage : exitCodeOf(result.outcome));
    tally_.results.add(result.outcome);
}

void UpdateReport::runProblem(const update::RunProblem& problem) {
    reporter_.error(runProblemSentence(problem));
}

void UpdateReport::runWaiting() {
    reporter_.say(QCoreApplication::translate("cli/update_report", "Waiting for a controller..."));
}

void UpdateReport::sleepNotHeldOff(const update::SleepRefusal& why) {
    const QString text = sleepRefusalText(why);
    // say prints nothing in JSON style, so there the text goes out as a notice with an empty port.
    if (reporter_.style() == Style::Json)
        reporter_.notice({}, text);
    else
        reporter_.say(text);
}

int UpdateReport::runEnded(update::RunEnd how) {
    // A run of zero units gets a tally only with loop_, and loop_ without tallied_ gives none.
    if (tallied_ && (tally_.results.units > 0 || loop_)) {
        tally_.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        reporter_.tally(tally_);
    }
    return exitCodeOf(how, exitCode_.code());
}

} // namespace quelmar::cli
