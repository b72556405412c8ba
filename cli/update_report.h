// What the update command shows of a gang run: each event of the gang
// engine goes to the Reporter, a failed unit with one sentence on stderr that
// says what to do, the run's end with the tally; the exit code comes from the
// outcomes and the way the run ended.
#pragma once

#include "cli/exit_code.h"
#include "cli/reporter.h"
#include "update/gang_observer.h"
#include "update/run_end.h"

#include <chrono>

namespace quelmar::cli {

class UpdateReport : public update::GangObserver {
public:
    // `tallied`: the run ends with a tally (--all or --loop); `loop`: even
    // with no unit in it.
    UpdateReport(Reporter& reporter, QString imageVersion, bool tallied, bool loop)
        : reporter_(reporter), imageVersion_(std::move(imageVersion)), tallied_(tallied),
          loop_(loop) {}

    void unitPlugged(const std::string& port, update::UnitMode mode, const QString& id) override;
    void unitClaimed(const std::string& port, update::UnitMode mode, const QString& id,
                     const QString& version) override;
    void unitPhase(const std::string& port, update::Phase phase) override;
    void unitProgress(const std::string& port, double fraction, double secondsLeft) override;
    void unitNotice(const std::string& port, const update::Notice& notice) override;
    void unitCameBack(const std::string& port, const QString& version) override;
    void unitResult(const UnitResult& result) override;
    void runProblem(const update::RunProblem& problem) override;
    void runWaiting() override;
    void sleepNotHeldOff(const update::SleepRefusal& why) override;

    // Where the run's results are kept (--results); a failure's sentence
    // names it for the way back on another PC.
    void setResultsPath(const QString& path) { resultsPath_ = path; }
    // The keep block to write was found by serial number (--keep-block-for):
    // one that does not apply to the unit found is refused as usage.
    void setKeepBlockSearched(bool searched) { keepBlockSearched_ = searched; }

    // The run is over: shows the tally where one is due; returns the exit code.
    int runEnded(update::RunEnd how);

private:
    Reporter& reporter_;
    QString imageVersion_;
    QString resultsPath_;
    bool keepBlockSearched_ = false;
    bool tallied_;
    bool loop_;
    ExitCode exitCode_;
    RunTally tally_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

} // namespace quelmar::cli
