// Where the programs keep what must outlast a run, the keep-block journal
// and the results files: the user's own state folder. One file per
// platform: state_folder_posix.cpp ($XDG_STATE_HOME/quelmar-d115, or
// ~/.local/state/quelmar-d115 when the variable is unset or not an absolute
// path) and state_folder_windows.cpp (%LOCALAPPDATA%\quelmar-d115\state).
#pragma once

#include <QString>

namespace quelmar::update {

QString stateFolder();

} // namespace quelmar::update
