// A gang observer that writes each unit's result to the results file
// before passing it on to the observer that shows it, so that no result is
// seen that is not on disk. Everything else passes straight through.
#pragma once

#include "update/gang_observer.h"
#include "update/results_file.h"

#include <QDateTime>

#include <functional>

namespace quelmar::update {

class ResultsRecorder : public GangObserver {
public:
    // Called when a result could not be recorded, before it is shown; the
    // front end words it. The update goes on either way.
    using FailureHandler = std::function<void(const UnitResult& result, const QString& reason)>;

    ResultsRecorder(GangObserver& shown, ResultsFile& file, ResultsContext context,
                    FailureHandler onFailure);

    void unitPlugged(const std::string& port, UnitMode mode, const QString& id) override;
    void unitClaimed(const std::string& port, UnitMode mode, const QString& id,
                     const QString& version) override;
    void unitPhase(const std::string& port, Phase phase) override;
    void unitProgress(const std::string& port, double fraction, double secondsLeft) override;
    void unitNotice(const std::string& port, const Notice& notice) override;
    void unitCameBack(const std::string& port, const QString& version) override;
    void unitResult(const UnitResult& result) override;
    void runProblem(const RunProblem& problem) override;
    void runWaiting() override;
    void sleepNotHeldOff(const SleepRefusal& why) override;

    // The operator, lot and work order of the records from here on.
    void setShiftFields(const ShiftFields& fields) { context_.shift = fields; }

    // The clock of the records; tests set it.
    std::function<QDateTime()> now = [] {
        return QDateTime::currentDateTimeUtc();
    };

private:
    GangObserver& shown_;
    ResultsFile& file_;
    ResultsContext context_;
    FailureHandler onFailure_;
};

} // namespace quelmar::update
