// The window's own rules that need no widgets: start values, release on
// close and the deferred rescan.
#pragma once

#include "sequence/app_state.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace quelmar::app {

// The VID field's text: upper-case hexadecimal, at least four digits.
QString vidFieldText(std::int32_t vid);

// The program's directory, ending in a separator.
QString programDirectory();

// FormClose: release NormalDev, then LoaderDev, clearing each; operations
// still waiting for a tick find Closing set and end quietly.
void releaseOnClose(sequence::AppState& state);

// Timer2Timer: when a rescan is pending, run it and only then clear the flag,
// so a tick nested in that rescan finds nothing to do.
void rescanIfPending(sequence::AppState& state, const std::function<void()>& forcedRescan);

} // namespace quelmar::app
