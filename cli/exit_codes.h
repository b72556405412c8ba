// The exit codes of quelmar-d115-cli, in the order that decides which one a
// run with several failed units ends with: the smallest failure code wins.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace quelmar::cli {

inline constexpr int kExitOk = 0;       // every requested update done and verified, or none needed
inline constexpr int kExitFailed = 1;   // an update failed, or a command could not do its work
inline constexpr int kExitUsage = 2;    // bad usage
inline constexpr int kExitNoDevice = 3; // no controller within --wait
inline constexpr int kExitNotBack = 4;  // updated and reset, but not back in normal mode in time
inline constexpr int kExitNoAccess = 5; // present but cannot be opened
// Written and verified, but the keep block read erased and none was restored:
// the unit works without its serial number and calibration. After the codes
// that mean the unit may not work at all.
inline constexpr int kExitKeepBlockMissing = 6;
// Left alone: another of our programs holds its port. Last of the failures,
// as nothing was done to the controller: any unit that did fail says more.
inline constexpr int kExitBusy = 7;
// The built-in image is not the one the build took (a damaged binary):
// refused before any file is opened or any controller touched.
inline constexpr int kExitDamagedImage = 8;
inline constexpr int kExitInterrupted = 130;

// The advice that goes with kExitNoAccess, after the sentence that says which
// controller cannot be opened: it fits the udev rules found and how the
// program was installed.
QString udevHint();

// The table for --help.
inline QString exitCodeHelp() {
    return QCoreApplication::translate(
        "cli/exit_codes",
        "Exit codes:\n"
        "  0    every requested update done and verified (or nothing needed)\n"
        "  1    an update failed (verify mismatch, time-out, unplug, write failure); dump could\n"
        "       not write its file; journal could not read the journal folder\n"
        "  2    bad usage\n"
        "  3    no controller within --wait\n"
        "  4    updated and reset, but the controller did not come back in normal mode in time\n"
        "  5    a controller is present but cannot be opened (udev rules)\n"
        "  6    keep block missing: the firmware is written, but the keep block read erased and\n"
        "       no journal entry of this controller was restored (see 'journal' and\n"
        "       --keep-block-from)\n"
        "  7    a controller was left alone: another program was updating it\n"
        "  8    the firmware image built into the program is damaged: nothing was updated\n"
        "  130  interrupted (Ctrl-C, SIGTERM or a hang-up), once the running updates ended\n");
}

} // namespace quelmar::cli
