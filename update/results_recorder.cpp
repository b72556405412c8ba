#include "update/results_recorder.h"

#include <utility>

namespace quelmar::update {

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

void ResultsRecorder::unitPhase(const std::string& port, const QString& name) {
    shown_.unitPhase(port, name);
}

void ResultsRecorder::unitProgress(const std::string& port, int percent, double secondsLeft) {
    shown_.unitProgress(port, percent, secondsLeft);
}

void ResultsRecorder::unitNotice(const std::string& port, const QString& text) {
    shown_.unitNotice(port, text);
}

void ResultsRecorder::unitCameBack(const std::string& port, const QString& version) {
    shown_.unitCameBack(port, version);
}

void ResultsRecorder::unitResult(const UnitResult& result) {
    QString reason;
    if (!file_.append(resultsRecord(result, now(), context_), reason) && onFailure_)
        onFailure_(result, reason);
    shown_.unitResult(result);
}

void ResultsRecorder::runMessage(const QString& sentence) {
    shown_.runMessage(sentence);
}

void ResultsRecorder::runWaiting() {
    shown_.runWaiting();
}

} // namespace quelmar::update
