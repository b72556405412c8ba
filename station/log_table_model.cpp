#include "station/log_table_model.h"

#include "launch/engine_words.h"
#include "station/shift_words.h"
#include "station/station_words.h"
#include "station/tile_look.h"
#include "update/result_record.h"

#include <QCoreApplication>

namespace quelmar::station {

namespace {

QString resultText(const UnitResult& r) {
    QString word = launch::outcomeShown(r.outcome);
    if (r.outcome == Outcome::Ok && r.keepBlockRestored)
        word += QCoreApplication::translate("station/log_table_model", ", keep block restored");
    return word;
}

// What the log says beside the result word.
QString logDetail(const UnitResult& r) {
    // Without a default, an outcome added to the enum can draw the compiler's warning. The last
    // three leave the cell empty.
    switch (r.outcome) {
    case Outcome::Failed:
        return failureText(r);
    case Outcome::NoAccess:
        return noAccessText(r);
    case Outcome::KeepBlockMissing:
        return keepBlockMissingText(r);
    case Outcome::Busy:
        return busyText(r);
    case Outcome::Ok:
    case Outcome::UpToDate:
    case Outcome::NotBack:
        break;
    }
    return {};
}

} // namespace

LogTableModel::LogTableModel(const StationModel& station, QObject* parent)
    : QAbstractTableModel(parent), station_(station) {
    // With 2000 entries kept, a new result first takes row 0 away, then comes in as row 1999. Each
    // begin call must run before the deque changes and its end call after; direct calls on one
    // thread see to that.
    connect(&station, &StationModel::logOldestAboutToGo, this,
            [this] { beginRemoveRows({}, 0, 0); });
    connect(&station, &StationModel::logOldestGone, this, [this] { endRemoveRows(); });
    connect(&station, &StationModel::aboutToLog, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(&station, &StationModel::logged, this, [this] { endInsertRows(); });
}

// A valid parent asks for the children of a cell, and a flat table has none.
int LogTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(station_.log().size());
}

int LogTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

namespace {

// The row that marks a shift's end: its time, a word and the summary.
QString shiftEndCell(const LogEntry& entry, int column) {
    switch (column) {
    case LogTableModel::kTime:
        return entry.time.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
    case LogTableModel::kResult:
        return QCoreApplication::translate("station/log_table_model", "shift ended");
    case LogTableModel::kReason:
        return endedShiftText(*entry.shiftEnded);
    default:
        return {};
    }
}

} // namespace

QString LogTableModel::cellText(const LogEntry& entry, int column) {
    if (entry.shiftEnded)
        return shiftEndCell(entry, column);
    const UnitResult& r = entry.result;
    switch (column) {
    case kTime:
        return entry.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case kPort:
        return QString::fromStdString(r.port);
    case kBefore:
        return r.oldVersion;
    case kAfter:
        return r.newVersion;
    case kResult:
        return resultText(r);
    case kSeconds:
        return update::secondsText(r.seconds);
    case kReason:
        return logDetail(r);
    default:
        return {};
    }
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const LogEntry& entry = station_.log()[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(entry, index.column());
    case kOutcomeRole:
        return static_cast<int>(entry.result.outcome);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        // The result in its tile's colours; the word says it without them.
        if (index.column() == kResult) {
            const TileLook look = resultLook(entry.result);
            return role == Qt::BackgroundRole ? look.background : look.foreground;
        }
        break;
    default:
        break;
    }
    return {};
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // Asked each time: the words are the catalogue's installed now.
    const QString names[kColumns] = {
        QCoreApplication::translate("station/log_table_model", "Time"),
        QCoreApplication::translate("station/log_table_model", "Port"),
        QCoreApplication::translate("station/log_table_model", "Before"),
        QCoreApplication::translate("station/log_table_model", "After"),
        QCoreApplication::translate("station/log_table_model", "Result"),
        QCoreApplication::translate("station/log_table_model", "Seconds"),
        QCoreApplication::translate("station/log_table_model", "Reason")};
    return section >= 0 && section < kColumns ? QVariant(names[section]) : QVariant();
}

} // namespace quelmar::station
