/*
 * Gives the station's own widgets their roles for assistive technology and keeps a focused table's
 * current row in sight. Qt asks the registered factory for an interface by class name; a null
 * answer leaves the object to Qt's other factories, so ordinary widgets keep their usual
 * interfaces.
 */
#include "station/station_access.h"

#include "station/announcer.h"
#include "station/station_window.h"
#include "station/tile_grid.h"
#include "station/tile_widget.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QItemSelectionModel>

namespace quelmar::station {

namespace {

// The name comes with its namespace from the meta object, so renaming a class needs no change
// here. T needs its own Q_OBJECT, or it would answer with its base's name.
template <typename T> bool is(const QString& className) {
    return className == QLatin1String(T::staticMetaObject.className());
}

QAccessibleInterface* stationFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (is<StationWindow>(className))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (is<TileGrid>(className))
        return new QAccessibleWidget(widget, QAccessible::List);
    if (is<TileWidget>(className))
        return new QAccessibleWidget(widget, QAccessible::ListItem);
    if (is<Announcer>(className))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

} // namespace

void installStationAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&stationFactory);
        return true;
    }();
    (void)installed;
}

void keepFocusedRowInView(QAbstractItemView* view) {
    // With `view` as the context the connection ends when the view does, so the captured pointer
    // is not used after it.
    QObject::connect(qApp, &QApplication::focusChanged, view, [view](QWidget*, QWidget* now) {
        if (now != view || !view->model() || view->model()->rowCount() == 0)
            return;
        const QRect shown = view->viewport()->rect();
        if (view->currentIndex().isValid() &&
            shown.intersects(view->visualRect(view->currentIndex())))
            return;
        // No row at the bottom edge means the rows end above it: the last one is taken.
        QModelIndex row = view->indexAt(QPoint(shown.left() + 1, shown.bottom() - 1));
        if (!row.isValid())
            row = view->model()->index(view->model()->rowCount() - 1, 0);
        // NoUpdate moves the current row and leaves the user's selection as it was.
        view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
    });
}

} // namespace quelmar::station
