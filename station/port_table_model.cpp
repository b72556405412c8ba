#include "station/port_table_model.h"

#include "station/shift_words.h"

#include <QCoreApplication>

namespace quelmar::station {

PortTableModel::PortTableModel(const StationModel& station, QObject* parent)
    : QAbstractTableModel(parent), station_(&station) {
    connect(&station, &QObject::destroyed, this, [this] { station_ = nullptr; });
    connect(&station, &StationModel::portRowAboutToBeAdded, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(&station, &StationModel::portRowAdded, this, [this] { endInsertRows(); });
    connect(&station, &StationModel::portCounted, this, [this](int row) {
        emit dataChanged(index(row, 0), index(row, kColumns - 1), {Qt::DisplayRole});
    });
    connect(&station, &StationModel::portCountsAboutToClear, this, [this] { beginResetModel(); });
    connect(&station, &StationModel::portCountsCleared, this, [this] { endResetModel(); });
}

const PortCounts* PortTableModel::counts() const {
    return station_ ? &station_->portCounts() : nullptr;
}

int PortTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !counts() ? 0 : static_cast<int>(counts()->rows().size());
}

int PortTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString PortTableModel::cellText(const PortCount& row, int column) {
    const update::Tally& t = row.tally;
    switch (column) {
    case kPort:
        return QString::fromStdString(row.port);
    case kUnits:
        return QString::number(t.units);
    case kOk:
        return QString::number(t.ok);
    case kUpToDate:
        return QString::number(t.upToDate);
    case kNeedAHand:
        return QString::number(t.needingAHand());
    case kYield:
        return yieldText(t);
    default:
        return {};
    }
}

QVariant PortTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole && index.column() != kPort)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    return cellText(counts()->rows()[static_cast<std::size_t>(index.row())], index.column());
}

QVariant PortTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // Asked each time: the words are the catalogue's installed now.
    const QString names[kColumns] = {
        QCoreApplication::translate("station/port_table_model", "Port"),
        QCoreApplication::translate("station/port_table_model", "Units"),
        QCoreApplication::translate("station/port_table_model", "OK"),
        QCoreApplication::translate("station/port_table_model", "Up to date"),
        QCoreApplication::translate("station/port_table_model", "Need a hand"),
        QCoreApplication::translate("station/port_table_model", "Yield")};
    return section >= 0 && section < kColumns ? QVariant(names[section]) : QVariant();
}

} // namespace quelmar::station
