// How a gang of updates tells its caller what becomes of each controller,
// as facts its caller puts into words. Every call comes on the thread that
// owns the gang, never from one of its workers, so an observer may draw
// widgets or write to the terminal at once. A controller is known by its USB
// port throughout, across its restart between normal and loader mode.
#pragma once

#include "core/port_lock.h"
#include "update/keep_block_journal.h"
#include "update/notice.h"
#include "update/phase_result.h"
#include "update/sleep_refusal.h"
#include "update/unit_outcome.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace quelmar::update {

enum class UnitMode { Normal, Loader };

// Where a unit was when it ended: at its first claim, awaiting its loader,
// updating, or awaiting its return in normal mode.
enum class UnitStep { Claim, AwaitLoader, Update, AwaitComeback };

// What became of one controller.
struct UnitResult {
    std::string port;
    QString oldVersion; // as the controller reported it; "loader" when it started there
    QString newVersion; // as it reported it when it came back; empty when it did not
    QString serial;     // the controller's serial number; empty when unknown
    Outcome outcome = Outcome::Failed;
    // The keep block written was the journal's copy, not what the device held.
    bool keepBlockRestored = false;
    // Where the port's journal entry was set aside because it could not be
    // used or must not be overwritten; empty when it was not.
    QString journalKeptAs;
    // The keep block read erased and no entry of this unit was restored: the
    // image is written, without the unit's own bytes. The outcome is then
    // KeepBlockMissing where it would have been Ok.
    bool keepBlockMissing = false;
    // Then: the journal's files (names in its folder) that might hold them.
    QStringList keepBlockCandidates;
    // The entry holding the keep block since before ERASE; set when the
    // update failed after ERASE, so that the words can name it.
    QString journalEntry;
    // The keep block as the journal saved it before ERASE (serial number,
    // loader IDs, time, bytes); unset when it was not saved.
    std::optional<JournalEntry> keepBlockSaved;
    // What went wrong and where: a failed phase, or Phase::Restart with the
    // gang's own problem; a problem of None when nothing did.
    PhaseResult cause;
    double seconds = 0;
    UnitStep step = UnitStep::Claim;
    // Busy: the program that holds the port's lock.
    core::LockHolder heldBy;
};

// Something about the run as a whole.
struct RunProblem {
    enum class Kind {
        SeveralPresent, // and neither all, loop nor a port: `ports` lists them
        NoneFound,      // none present, and no wait for one
        NoneWithinWait, // none came within `seconds`
    };
    Kind kind = Kind::NoneFound;
    std::vector<std::string> ports;
    int seconds = 0;
};

class GangObserver {
public:
    virtual ~GangObserver() = default;

    // A controller was found at `port`; `id` is "VID:PID".
    virtual void unitPlugged(const std::string& port, UnitMode mode, const QString& id) = 0;
    // It is claimed; `version` is empty in loader mode.
    virtual void unitClaimed(const std::string& port, UnitMode mode, const QString& id,
                             const QString& version) = 0;
    // The unit's step changes: Restart, KeepBlock, Erase, Write (the echo
    // and the data are the write's), Verify or Reset.
    virtual void unitPhase(const std::string& port, Phase phase) = 0;
    // `fraction` of the whole update is done, weighted by the planned
    // duration of each phase; about `secondsLeft` are left.
    virtual void unitProgress(const std::string& port, double fraction, double secondsLeft) = 0;
    // Something to know that is no failure.
    virtual void unitNotice(const std::string& port, const Notice& notice) = 0;
    virtual void unitCameBack(const std::string& port, const QString& version) = 0;
    // The controller's end: exactly one per unit started.
    virtual void unitResult(const UnitResult& result) = 0;
    // The run as a whole cannot go on, or found nobody in time.
    virtual void runProblem(const RunProblem& problem) = 0;
    // No controller is there yet: the run waits for one.
    virtual void runWaiting() {}
    // Sleep and shutdown cannot be held off while units run (no logind on
    // the system bus, or it refused). Told once per run, and the units go
    // on.
    virtual void sleepNotHeldOff(const SleepRefusal& why) { (void)why; }
};

} // namespace quelmar::update
