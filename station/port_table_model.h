// The shift's counts per USB port as a table for a view: a port whose
// yield falls behind the others' shows its socket or cable.
#pragma once

#include "station/station_model.h"

#include <QAbstractTableModel>

namespace quelmar::station {

class PortTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kPort, kUnits, kOk, kUpToDate, kNeedAHand, kYield, kColumns };

    explicit PortTableModel(const StationModel& station, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static QString cellText(const PortCount& row, int column);

private:
    const PortCounts* counts() const;

    // Null once the station has gone: the window's members go before its
    // child widgets, whose views may still ask for rows while they close.
    const StationModel* station_;
};

} // namespace quelmar::station
