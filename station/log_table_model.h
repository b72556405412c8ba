// The station's log as a table for a view: its cells are made when the view
// asks for them, so a long session costs the rows the model keeps, not a
// widget item per cell.
#pragma once

#include "station/station_model.h"

#include <QAbstractTableModel>

namespace quelmar::station {

class LogTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kTime, kPort, kBefore, kAfter, kResult, kSeconds, kReason, kColumns };
    // Every cell's role that gives its row's update::Outcome (as an int).
    static constexpr int kOutcomeRole = Qt::UserRole;

    explicit LogTableModel(const StationModel& station, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The text of one cell. The time is local, with its date: a line runs
    // past midnight.
    static QString cellText(const LogEntry& entry, int column);

private:
    const StationModel& station_;
};

} // namespace quelmar::station
