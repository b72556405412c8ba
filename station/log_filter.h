// The log's rows a view shows: all of them, or only the failures, each a
// result that did not leave the unit updated and whole (anything but ok and
// up to date), so that what needs a hand can be read without the rest.
#pragma once

#include <QSortFilterProxyModel>

namespace quelmar::station {

class LogFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit LogFilter(QObject* parent = nullptr);

    bool onlyFailures() const { return onlyFailures_; }
    void setOnlyFailures(bool only);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool onlyFailures_ = false;
};

} // namespace quelmar::station
