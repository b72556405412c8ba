// What the station shows, without a widget: one tile per USB port that has
// held a controller this session, the log of the latest results and the
// running tally of every one. It hears the gang as its observer and tells the widgets what
// changed through signals, all on the thread that owns the gang.
#pragma once

#include "station/open_failures.h"
#include "station/port_counts.h"
#include "update/gang_observer.h"
#include "update/results_file.h"
#include "update/shift_record.h"
#include "update/tally.h"
#include "update/waiting_copies.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quelmar::station {

using update::Outcome;
using update::UnitMode;
using update::UnitResult;

struct Tile {
    enum class State { Present, Updating, Done };

    std::string port;
    State state = State::Present;
    UnitMode mode = UnitMode::Normal;
    QString id;
    QString oldVersion;
    QString newVersion;
    QString phase; // as the tile words it
    int percent = 0;
    double secondsLeft = 0;
    QString notice;
    std::optional<UnitResult> result; // the last one, until a new controller comes
};

// A controller plugged in while no gang runs: shown, never opened.
struct WaitingUnit {
    std::string port;
    UnitMode mode = UnitMode::Normal;
    QString id;
};

struct LogEntry {
    QDateTime time; // UTC, when the result came
    UnitResult result;
    // What the unit's record carries besides its result (program, host,
    // image and the shift's operator, lot and work order), as they were
    // when it came.
    update::ResultsContext context;
    // Set on the row that marks the end of a shift, which holds no result.
    std::optional<update::ShiftSummary> shiftEnded = std::nullopt;
};

// The session's results and its pace.
struct LineTally {
    update::Tally results;
    double unitsPerHour = 0; // 0 in the session's first minute
};

// The results the log keeps in memory. A line runs for days; the results
// file keeps every one, the window the latest half hour or so of a full hub.
inline constexpr std::size_t kLogKept = 2000;

// "0-2" before "0-10": numbers in a port compare as numbers.
bool portBefore(const std::string& a, const std::string& b);

class StationModel : public QObject, public update::GangObserver {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    explicit StationModel(QObject* parent = nullptr);

    // In port order.
    const std::vector<Tile>& tiles() const { return tiles_; }
    // The latest kLogKept results, oldest first.
    const std::deque<LogEntry>& log() const { return log_; }
    LineTally tally() const;
    // Units between their plug and their result.
    int running() const;
    // Set-aside keep-block copies that wait for their unit: each a failed
    // unit's only copy of its bytes, until an update verifies them back on
    // it. Counted at the start and after each result; nullopt when the
    // journal folder cannot be read.
    std::optional<int> copiesWaiting() const { return copiesWaiting_; }
    // The results that need a hand and wait to be acknowledged; a failure
    // opens there before its tile shows it.
    OpenFailures& openFailures() { return failures_; }
    const OpenFailures& openFailures() const { return failures_; }

    // The shift's results per USB port.
    const PortCounts& portCounts() const { return ports_; }
    // The shift so far: from its start to now.
    update::ShiftSummary shiftSummary() const;
    const update::ShiftFields& shiftFields() const { return shiftFields_; }
    // The fields of the shift that runs, as the station was started with.
    void setShiftFields(const update::ShiftFields& fields);
    // Ends the shift that runs and starts one with `fields`: the tally, the
    // counts per port and the rate start again from nothing (a unit under
    // way counts in the new shift), a row in the log marks the end, and
    // the tiles and the log stay. Returns the summary of the shift that ended.
    update::ShiftSummary startNewShift(const update::ShiftFields& fields);

    // Tests set the clock the tally's rate is taken from.
    void setClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }
    // Where each new log entry takes its record's context from; unset, it
    // is empty.
    void setRecordContext(std::function<update::ResultsContext()> context) {
        recordContext_ = std::move(context);
    }
    // And the one of the log's times and the shift's start and end.
    void setWallClock(std::function<QDateTime()> now) { wallNow_ = std::move(now); }

    void unitPlugged(const std::string& port, UnitMode mode, const QString& id) override;
    void unitClaimed(const std::string& port, UnitMode mode, const QString& id,
                     const QString& version) override;
    void unitPhase(const std::string& port, update::Phase phase) override;
    void unitProgress(const std::string& port, double fraction, double secondsLeft) override;
    void unitNotice(const std::string& port, const update::Notice& notice) override;
    void unitCameBack(const std::string& port, const QString& version) override;
    void unitResult(const UnitResult& result) override;
    void runProblem(const update::RunProblem& problem) override;
    void sleepNotHeldOff(const update::SleepRefusal& why) override;

    // The controllers plugged in now while no gang runs: each port without
    // a tile gets one waiting for Start, and a waiting tile whose controller
    // has left goes. Tiles with a result keep it.
    void showWaiting(const std::vector<WaitingUnit>& present);

signals:
    // A tile was inserted at `index`; tiles after it moved one down.
    void tileAdded(int index);
    // The tile at `index` has gone; tiles after it moved one up.
    void tileRemoved(int index);
    // The tile at `index` changed; `resultChanged` when it got its result or
    // lost the last one, which assistive technology is told of at once.
    void tileChanged(int index, bool resultChanged);
    // A result is about to be added to the log at `row`, and has been.
    void aboutToLog(int row);
    void logged(int row);
    // The oldest row of the log is about to go, and has gone.
    void logOldestAboutToGo();
    void logOldestGone();
    void tallyChanged();
    // A port's first result of the shift is about to get the row `row`
    // of portCounts(), and has got it; a row's counts changed.
    void portRowAboutToBeAdded(int row);
    void portRowAdded(int row);
    void portCounted(int row);
    // The counts per port are about to start again from nothing, and have.
    void portCountsAboutToClear();
    void portCountsCleared();
    // A new shift started, or the fields of the one that runs changed.
    void shiftChanged();
    void copiesWaitingChanged();
    void message(const QString& sentence);

private:
    // The tile of `port`, made in its place when there is none yet.
    int tileIndex(const std::string& port);
    // Appends to the log, the oldest row going when it is full; the caller
    // says logged().
    void logEntry(LogEntry entry);
    void countPort(const UnitResult& result);

    std::vector<Tile> tiles_;
    std::deque<LogEntry> log_;
    update::Tally counts_; // of every result, also those the log no longer keeps
    std::function<Clock::time_point()> now_ = [] {
        return Clock::now();
    };
    std::optional<Clock::time_point> firstPlug_;
    std::function<update::ResultsContext()> recordContext_;
    // The context of a row logged now: the shift's fields are the model's.
    update::ResultsContext recordContext() const;
    std::function<QDateTime()> wallNow_ = [] {
        return QDateTime::currentDateTimeUtc();
    };
    PortCounts ports_;
    QDateTime shiftStart_ = wallNow_();
    update::ShiftFields shiftFields_;
    update::WaitingCopies copies_;
    std::optional<int> copiesWaiting_;
    OpenFailures failures_;
};

} // namespace quelmar::station
