// What the station shows, without a widget: one tile per USB port that has
// held a controller this session, the log of the latest results and the
// running tally of every one. It hears the gang as its observer and tells the widgets what
// changed through signals, all on the thread that owns the gang.
#pragma once

#include "update/gang_observer.h"
#include "update/results_file.h"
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
    // image and the shift's fields), as they were when it came.
    update::ResultsContext context;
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

    // Tests set the clock the tally's rate is taken from.
    void setClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }
    // Where each new log entry takes its record's context from; unset, it
    // is empty.
    void setRecordContext(std::function<update::ResultsContext()> context) {
        recordContext_ = std::move(context);
    }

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
    void copiesWaitingChanged();
    void message(const QString& sentence);

private:
    // The tile of `port`, made in its place when there is none yet.
    int tileIndex(const std::string& port);

    std::vector<Tile> tiles_;
    std::deque<LogEntry> log_;
    update::Tally counts_; // of every result, also those the log no longer keeps
    std::function<Clock::time_point()> now_ = [] {
        return Clock::now();
    };
    std::optional<Clock::time_point> firstPlug_;
    std::function<update::ResultsContext()> recordContext_;
    update::WaitingCopies copies_;
    std::optional<int> copiesWaiting_;
};

} // namespace quelmar::station
