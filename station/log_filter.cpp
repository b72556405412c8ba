#include "station/log_filter.h"

#include "station/log_table_model.h"

namespace quelmar::station {

LogFilter::LogFilter(QObject* parent) : QSortFilterProxyModel(parent) {}

void LogFilter::setOnlyFailures(bool only) {
    if (only == onlyFailures_)
        return;
    onlyFailures_ = only;
    invalidateRowsFilter();
}

bool LogFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (!onlyFailures_)
        return true;
    const auto outcome = static_cast<Outcome>(
        sourceModel()->index(sourceRow, 0, sourceParent).data(LogTableModel::kOutcomeRole).toInt());
    return outcome != Outcome::Ok && outcome != Outcome::UpToDate;
}

} // namespace quelmar::station
