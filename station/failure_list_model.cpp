#include "station/failure_list_model.h"

#include "station/station_words.h"
#include "station/tile_look.h"

namespace quelmar::station {

FailureListModel::FailureListModel(const OpenFailures& failures, QObject* parent)
    : QAbstractListModel(parent), failures_(failures) {
    connect(&failures, &OpenFailures::aboutToOpen, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(&failures, &OpenFailures::opened, this, [this] { endInsertRows(); });
    connect(&failures, &OpenFailures::aboutToAcknowledge, this,
            [this](int row) { beginRemoveRows({}, row, row); });
    connect(&failures, &OpenFailures::acknowledgedRow, this, [this] { endRemoveRows(); });
}

int FailureListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : failures_.count();
}

QVariant FailureListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const OpenFailure& failure = failures_.list()[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const TileLook look = resultLook(failure.result);
        return openFailureRowText(failure.time, failure.result.port, look.word, look.detail);
    }
    case Qt::BackgroundRole:
        return resultLook(failure.result).background;
    case Qt::ForegroundRole:
        return resultLook(failure.result).foreground;
    default:
        return {};
    }
}

} // namespace quelmar::station
