// The open failures as a list for a view, oldest first: a row's text is made
// when the view asks for it, in the colours of its result's tile.
#pragma once

#include "station/open_failures.h"

#include <QAbstractListModel>

namespace quelmar::station {

class FailureListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FailureListModel(const OpenFailures& failures, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const OpenFailures& failures_;
};

} // namespace quelmar::station
