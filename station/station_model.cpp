#include "station/station_model.h"

#include "core/timing.h"
#include "launch/engine_words.h"
#include "station/station_words.h"
#include "update/progress.h"

#include <QCoreApplication>

#include <algorithm>
#include <cctype>

namespace quelmar::station {

namespace {

// The next run of digits or of other characters, from `pos`.
std::string_view nextRun(std::string_view s, std::size_t pos) {
    // `pos` must lie inside `s`: the character there decides which kind of run this is, so a run
    // is never empty and portBefore moves on each time.
    const bool digits = std::isdigit(static_cast<unsigned char>(s[pos])) != 0;
    std::size_t end = pos;
    while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) != 0) == digits)
        ++end;
    return s.substr(pos, end - pos);
}

bool isNumber(std::string_view run) {
    return !run.empty() && std::isdigit(static_cast<unsigned char>(run.front())) != 0;
}

// Numbers compare by value: without leading zeros, the shorter is smaller.
int compareNumbers(std::string_view a, std::string_view b) {
    // One digit is left standing, so "0" and "00" both compare as "0".
    while (a.size() > 1 && a.front() == '0')
        a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0')
        b.remove_prefix(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

} // namespace

// For "0-2" and "0-10" the runs "0" and "-" are equal, then 2 is less than 10 because it has fewer
// digits. A plain string comparison would put "0-10" first.
bool portBefore(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const std::string_view ra = nextRun(a, i);
        const std::string_view rb = nextRun(b, j);
        const int order = isNumber(ra) && isNumber(rb) ? compareNumbers(ra, rb) : ra.compare(rb);
        if (order != 0)
            return order < 0;
        i += ra.size();
        j += rb.size();
    }
    // One of the two is used up here, so a port that is the beginning of another comes first: "0"
    // before "0-2".
    return a.size() - i < b.size() - j;
}

StationModel::StationModel(QObject* parent) : QObject(parent), copiesWaiting_(copies_.count()) {}

// May insert, which moves the tiles in the vector: a Tile reference taken before this call is no
// longer valid, so callers take theirs from the returned index. A new tile is announced with only
// its port filled in; the caller's tileChanged brings the rest.
int StationModel::tileIndex(const std::string& port) {
    const auto pos = std::lower_bound(
        tiles_.begin(), tiles_.end(), port,
        [](const Tile& tile, const std::string& p) { return portBefore(tile.port, p); });
    const int index = static_cast<int>(pos - tiles_.begin());
    // lower_bound gives the first tile not before `port`, which may be another port's; only an
    // equal name is a find.
    if (pos != tiles_.end() && pos->port == port)
        return index;
    Tile tile;
    tile.port = port;
    tiles_.insert(pos, std::move(tile));
    emit tileAdded(index);
    return index;
}

int StationModel::running() const {
    return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(), [](const Tile& t) {
        return t.state == Tile::State::Updating;
    }));
}

LineTally StationModel::tally() const {
    LineTally t{counts_, 0};
    // Over less than a minute the rate says more about chance than the line.
    if (t.results.units > 0 && firstPlug_ && now_() - *firstPlug_ >= timing::kTallyRateAfter) {
        // The time runs from the session's first plug to now, pauses included: 30 units in 15
        // minutes give 30 / 0.25 = 120 per hour.
        const double hours =
            std::chrono::duration<double, std::ratio<3600>>(now_() - *firstPlug_).count();
        t.unitsPerHour = t.results.units / hours;
    }
    return t;
}

update::ShiftSummary StationModel::shiftSummary() const {
    return {shiftStart_, wallNow_(), counts_, ports_.byPort(), shiftFields_};
}

void StationModel::setShiftFields(const update::ShiftFields& fields) {
    shiftFields_ = fields;
    emit shiftChanged();
}

update::ShiftSummary StationModel::startNewShift(const update::ShiftFields& fields) {
    const update::ShiftSummary ended = shiftSummary();
    counts_ = {};
    emit portCountsAboutToClear();
    ports_.clear();
    emit portCountsCleared();
    // The rate is taken from the shift's first plug; a unit under way was
    // plugged in now, as far as the new shift can tell.
    firstPlug_.reset();
    if (running() > 0)
        firstPlug_ = now_();
    shiftStart_ = ended.end;
    shiftFields_ = fields;
    update::ResultsContext context = recordContext();
    context.shift = ended.fields;
    logEntry(LogEntry{ended.end, {}, context, ended});
    emit logged(static_cast<int>(log_.size()) - 1);
    emit tallyChanged();
    emit shiftChanged();
    return ended;
}

update::ResultsContext StationModel::recordContext() const {
    update::ResultsContext context = recordContext_ ? recordContext_() : update::ResultsContext{};
    context.shift = shiftFields_;
    return context;
}

void StationModel::logEntry(LogEntry entry) {
    if (log_.size() == kLogKept) {
        emit logOldestAboutToGo();
        log_.pop_front();
        emit logOldestGone();
    }
    emit aboutToLog(static_cast<int>(log_.size()));
    log_.push_back(std::move(entry));
}

void StationModel::unitPlugged(const std::string& port, UnitMode mode, const QString& id) {
    if (!firstPlug_)
        firstPlug_ = now_();
    const int index = tileIndex(port);
    Tile& tile = tiles_[static_cast<std::size_t>(index)];
    // Read before the tile is wiped, which clears the result with everything else.
    const bool hadResult = tile.result.has_value();
    // A new controller on this port: the last one's result goes.
    tile = Tile{};
    tile.port = port;
    tile.state = Tile::State::Updating;
    tile.mode = mode;
    tile.id = id;
    emit tileChanged(index, hadResult);
}

void StationModel::unitClaimed(const std::string& port, UnitMode mode, const QString& id,
                               const QString& version) {
    const int index = tileIndex(port);
    Tile& tile = tiles_[static_cast<std::size_t>(index)];
    tile.mode = mode;
    tile.id = id;
    if (mode == UnitMode::Normal && tile.oldVersion.isEmpty())
        tile.oldVersion = version;
    else if (mode == UnitMode::Loader && tile.oldVersion.isEmpty())
        tile.oldVersion = QCoreApplication::translate("station/station_model", "loader");
    emit tileChanged(index, false);
}

void StationModel::unitPhase(const std::string& port, update::Phase phase) {
    const int index = tileIndex(port);
    tiles_[static_cast<std::size_t>(index)].phase = launch::phaseShown(phase);
    emit tileChanged(index, false);
}

void StationModel::unitProgress(const std::string& port, double fraction, double secondsLeft) {
    const int index = tileIndex(port);
    Tile& tile = tiles_[static_cast<std::size_t>(index)];
    tile.percent = update::percentOf(fraction);
    tile.secondsLeft = secondsLeft;
    emit tileChanged(index, false);
}

void StationModel::unitNotice(const std::string& port, const update::Notice& notice) {
    const int index = tileIndex(port);
    tiles_[static_cast<std::size_t>(index)].notice = noticeText(notice);
    emit tileChanged(index, false);
}

void StationModel::unitCameBack(const std::string& port, const QString& version) {
    const int index = tileIndex(port);
    Tile& tile = tiles_[static_cast<std::size_t>(index)];
    tile.mode = UnitMode::Normal;
    tile.newVersion = version;
    emit tileChanged(index, false);
}

void StationModel::unitResult(const UnitResult& result) {
    const int index = tileIndex(result.port);
    Tile& tile = tiles_[static_cast<std::size_t>(index)];
    tile.state = Tile::State::Done;
    tile.oldVersion = result.oldVersion;
    tile.newVersion = result.newVersion;
    tile.result = result;
    counts_.add(result.outcome);
    countPort(result);
    const QDateTime time = wallNow_();
    logEntry(LogEntry{time, result, recordContext(), std::nullopt});
    failures_.take(result, time);
    emit tileChanged(index, true);
    emit logged(static_cast<int>(log_.size()) - 1);
    emit tallyChanged();
    // A failed unit's update may have set a copy aside, a verified one
    // retired some.
    const std::optional<int> copies = copies_.count();
    if (copies != copiesWaiting_) {
        copiesWaiting_ = copies;
        emit copiesWaitingChanged();
    }
}

void StationModel::countPort(const UnitResult& result) {
    const auto [row, isNew] = ports_.placeOf(result.port);
    if (isNew)
        emit portRowAboutToBeAdded(row);
    ports_.add(result.port, result.outcome);
    if (isNew)
        emit portRowAdded(row);
    else
        emit portCounted(row);
}

void StationModel::showWaiting(const std::vector<WaitingUnit>& present) {
    for (int i = static_cast<int>(tiles_.size()) - 1; i >= 0; --i) {
        const Tile& tile = tiles_[static_cast<std::size_t>(i)];
        const bool there = std::any_of(present.begin(), present.end(),
                                       [&](const WaitingUnit& u) { return u.port == tile.port; });
        if (tile.state == Tile::State::Present && !there) {
            tiles_.erase(tiles_.begin() + i);
            emit tileRemoved(i);
        }
    }
    for (const WaitingUnit& unit : present) {
        const int index = tileIndex(unit.port);
        Tile& tile = tiles_[static_cast<std::size_t>(index)];
        if (tile.state != Tile::State::Present || (tile.mode == unit.mode && tile.id == unit.id))
            continue;
        tile.mode = unit.mode;
        tile.id = unit.id;
        emit tileChanged(index, false);
    }
}

void StationModel::runProblem(const update::RunProblem& problem) {
    emit message(runProblemText(problem));
}

void StationModel::sleepNotHeldOff(const update::SleepRefusal& why) {
    emit message(sleepRefusalText(why));
}

} // namespace quelmar::station
