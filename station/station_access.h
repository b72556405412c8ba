// What assistive technology is told about the station beyond each widget's
// name: the window is a frame, the tiles are the items of a list (a role
// screen readers speak when the focus lands on one), and the announcer is a
// notification.
#pragma once

namespace quelmar::station {

// Idempotent; must run before the widgets exist, since an object's
// accessible interface is made once, at its first event.
void installStationAccessibility();

} // namespace quelmar::station
