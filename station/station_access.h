// What assistive technology is told about the station beyond each widget's
// name: the window is a frame, the tiles are the items of a list (a role
// screen readers speak when the focus lands on one), and the announcer is a
// notification.
#pragma once

class QAbstractItemView;

namespace quelmar::station {

// Idempotent; must run before the widgets exist, since an object's
// accessible interface is made once, at its first event.
void installStationAccessibility();

// When the focus comes to `view` and its current row is scrolled out of
// sight, the row at the bottom of what is shown becomes current: a screen
// reader then reads a row the user also sees (the log shows its newest rows).
void keepFocusedRowInView(QAbstractItemView* view);

} // namespace quelmar::station
