#include "station/session_end.h"

#include "station/station_window.h"

#include <cstdio>

namespace quelmar::station {

namespace {

constexpr int kExitInterrupted = 130;

launch::ForcedEnd forcedEnd() {
    launch::ForcedEnd forced;
    forced.byInterrupt = true;
    forced.exitCode = kExitInterrupted;
    forced.idleText = "quelmar-d115-station: interrupted.\n";
    forced.updatingText = "quelmar-d115-station: Stopped at once: the controllers being updated "
                          "stay in their loaders and will be updated when they are run again.\n";
    return forced;
}

} // namespace

SessionEnd::SessionEnd(StationWindow& window, QObject* parent)
    : QObject(parent), window_(window),
      handover_(forcedEnd(), [this](launch::StopSignal signal) { take(signal); }) {}

void SessionEnd::take(launch::StopSignal signal) {
    if (told_)
        return;
    told_ = true;
    const bool running = window_.model().running() > 0;
    launch::StopHandover::setUpdating(running);
    // Whoever pressed Ctrl-C is at the terminal: say what happens and how
    // to stop at once.
    if (running && signal == launch::StopSignal::Interrupt)
        std::fputs("quelmar-d115-station: the running updates go on to their end, then the "
                   "station closes. Press Ctrl-C again to stop at once.\n",
                   stderr);
    window_.closeWhenDone();
}

} // namespace quelmar::station
