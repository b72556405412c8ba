// How a gang of updates tells its caller what becomes of each controller.
// Every call comes on the thread that owns the gang, never from one of its
// workers, so an observer may draw widgets or write to the terminal at once.
// A controller is known by its USB port throughout, across its restart
// between normal and loader mode.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace quelmar::update {

enum class UnitMode { Normal, Loader };

enum class Outcome { Ok, UpToDate, Failed, NotBack, NoAccess };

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
    // For a failure: where it happened and why.
    QString phase;
    int block = -1;
    std::uint32_t address = 0;
    QString reason;
    double seconds = 0;
    UnitStep step = UnitStep::Claim;
    // A failed update in one phrase, as the trace's FAIL line gives it.
    QString failure;
};

class GangObserver {
public:
    virtual ~GangObserver() = default;

    // A controller was found at `port`; `id` is "VID:PID".
    virtual void unitPlugged(const std::string& port, UnitMode mode, const QString& id) = 0;
    // It is claimed; `version` is empty in loader mode.
    virtual void unitClaimed(const std::string& port, UnitMode mode, const QString& id,
                             const QString& version) = 0;
    // `name`: "restart", "keep block", "erase", "write", "verify" or "reset".
    virtual void unitPhase(const std::string& port, const QString& name) = 0;
    virtual void unitProgress(const std::string& port, int percent, double secondsLeft) = 0;
    // Something to know that is no failure (left alone as up to date, the keep
    // block restored from the journal).
    virtual void unitNotice(const std::string& port, const QString& text) = 0;
    virtual void unitCameBack(const std::string& port, const QString& version) = 0;
    // The controller's end: exactly one per unit started.
    virtual void unitResult(const UnitResult& result) = 0;
    // A sentence about the run as a whole that says what to do next (no
    // controller within the wait, several where one was asked for).
    virtual void runMessage(const QString& sentence) = 0;
    // No controller is there yet: the run waits for one.
    virtual void runWaiting() {}
    // Sleep and shutdown cannot be held off while units run (no logind on
    // the system bus); `why` is what the bus said. Told once per run, and
    // the units go on.
    virtual void sleepNotHeldOff(const QString& why) { (void)why; }
};

} // namespace quelmar::update
