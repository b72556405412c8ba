// Every interval and time limit of the programs, in one place. The simulated
// controller's own delays are not here: they are the device's behaviour, not
// ours, and live with it (simulator/sim_timing.h, simulator/scenario.cpp).
#pragma once

#include <chrono>

namespace quelmar::core::timing {

using namespace std::chrono_literals;

// Pacing of report exchanges: one report per tick keeps the loader ahead of us.
inline constexpr auto kTick = 30ms;
// The erase of the whole programmed range takes the loader longer than a tick.
inline constexpr auto kEraseTick = 50ms;
inline constexpr int kEraseTicks = 12;
// Housekeeping: a restart request is followed by at most one forced rescan.
inline constexpr auto kHousekeeping = 3000ms;

// A loader answers a READ within a few USB frames; a second without an answer
// means it is not going to answer, and the update must end instead of freezing.
inline constexpr auto kReadTimeout = 1000ms;
// A loader may still be finishing its erase when WRITE arrives and answer
// late; reads in the echo poll that get nothing count as reports that are not
// the echo until this long after WRITE, and only then end the update.
inline constexpr auto kEchoWindow = 5000ms;
// After RESET the controller restarts into its firmware; one that is not back
// in normal mode by then needs the user's hand.
inline constexpr auto kRestartWait = 10000ms;
// Asked into its loader, a controller is back with the loader's IDs in about
// a second; this leaves it ten.
inline constexpr auto kLoaderWait = 10000ms;
// A keep-block journal entry nobody came back for in this long belongs to a
// controller that has long been mended or thrown away.
inline constexpr auto kJournalMaxAge = std::chrono::hours(24 * 30);
// The longest --wait for a controller: Qt's timers count int milliseconds
// (24.8 days), and a longer wait is one for ever, which --wait alone gives.
inline constexpr auto kLongestDeviceWait = std::chrono::hours(24 * 24);
// The reader thread wakes this often to notice a stop request.
inline constexpr auto kReaderPoll = 100ms;

// udev applies device permissions just after announcing the device; an open
// that fails right after a notice is retried this often, this many times.
inline constexpr auto kOpenRetryDelay = 100ms;
inline constexpr int kOpenRetries = 5;

// libusb learns of a plug change from udev too, a little after we do: a
// rescan right at the notice can still list what just left or miss what just
// came, so every notice is followed by one more this much later.
inline constexpr auto kNoticeSettle = 500ms;

// Where no device-change notices exist, devices are rescanned this often.
inline constexpr auto kRescanPoll = 1000ms;

// The trace counts a run of equal delivered reports on a line at most this
// often, so a device that repeats itself does not flood the file.
inline constexpr auto kTraceRepeatInterval = 1000ms;

// A progress line on a terminal is redrawn at most this often.
inline constexpr auto kProgressRedraw = 100ms;
// A station tile shows a unit's progress at most this often: smooth to a
// person, and cheap with sixteen units reporting.
inline constexpr auto kTileRepaint = 100ms;
// The station's tally gives a rate per hour once the session is this old:
// over less, the rate says more about chance than about the line.
inline constexpr auto kTallyRateAfter = std::chrono::minutes(1);

} // namespace quelmar::core::timing

// The core is every layer's vocabulary: its names stay visible throughout
// quelmar without the prefix.
namespace quelmar {
using namespace core;
} // namespace quelmar
