// What assistive technology is told about the main window beyond each
// control's name: the window is a frame, only the controls a person sees are
// in its tree, and the bar speaks a percentage of its range.
#pragma once

namespace quelmar::app {

// Idempotent; must run before the window's controls exist, since an
// object's accessible interface is made once, at its first event.
void installFormAccessibility();

} // namespace quelmar::app
