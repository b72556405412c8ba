/*
 * Wraps another observer and hands it each event within the same call. Only a unit's result takes
 * a detour: it is made into a record and appended to the results file first.
 */
#include "update/results_recorder.h"

#include <utility>

namespace quelmar::update {

// The observer and the file are held by reference and must outlive this object; the context and
// the handler are its own.
ResultsRecorder::ResultsRecorder(GangObserver& shown, ResultsFile& file, ResultsContext context,
                                 FailureHandler onFailure)
    : shown_(shown), file_(file), context_(std::move(context)), onFailure_(std::move(onFailure)) {}

void ResultsRecorder::unitPlugged(const std::string& port, UnitMode mode, const QString& id) {
    shown_.unitPlugged(port, mode, id);
}

void ResultsRecorder::unitClaimed(const std::string& port, UnitMode mode, const QString& id,
                                  const QString& version) {
    shown_.unitClaimed(port, mode, id, version);
}

void ResultsRecorder::unitPhase(const std::string& port, Phase phase) {
    shown_.unitPhase(port, phase);
}

void ResultsRecorder::unitProgress(const std::string& port, double fraction, double secondsLeft) {
    shown_.unitProgress(port, fraction, secondsLeft);
}

void ResultsRecorder::unitNotice(const std::string& port, const Notice& notice) {
    shown_.unitNotice(port, notice);
}

void ResultsRecorder::unitCameBack(const std::string& port, const QString& version) {
    shown_.unitCameBack(port, version);
}

void ResultsRecorder::unitResult(const UnitResult& result) {
    QString reason;
    // The clock is read for each result, so the record's time is that of the recording. A failed
    // append fills the reason for the handler; an empty handler is skipped, since calling it would
    // throw.
    if (!file_.append(resultsRecord(result, now(), context_), reason) && onFailure_)
        onFailure_(result, reason);
    shown_.unitResult(result);
}

void ResultsRecorder::runProblem(const RunProblem& problem) {
    shown_.runProblem(problem);
}

void ResultsRecorder::runWaiting() {
    shown_.runWaiting();
}

void ResultsRecorder::sleepNotHeldOff(const SleepRefusal& why) {
    shown_.sleepNotHeldOff(why);
}

} // namespace quelmar::update
