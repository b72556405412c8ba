#include "station/station_access.h"

#include "station/announcer.h"
#include "station/station_window.h"
#include "station/tile_grid.h"
#include "station/tile_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace quelmar::station {

namespace {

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

} // namespace quelmar::station
