#include "station/session_end.h"

#include "station/station_window.h"

#include <QCoreApplication>

#include <cstdio>

namespace quelmar::station {

SessionEnd::SessionEnd(StationWindow& window, QObject* parent)
    : QObject(parent),
      stop_({"quelmar-d115-station",
             QCoreApplication::translate("station/session_end",
                                         "Stopped at once: the controllers being updated stay in "
                                         "their loaders and will be updated when they are run "
                                         "again.")
                 .toStdString(),
             [&window] { return window.model().running() > 0; },
             // Whoever pressed Ctrl-C is at the terminal: say what happens and
             // how to stop at once.
             [](launch::StopSignal signal) {
                 if (signal == launch::StopSignal::Interrupt)
                     std::fputs(qPrintable(QCoreApplication::translate(
                                    "station/session_end",
                                    "quelmar-d115-station: the running updates go on to their "
                                    "end, then the station closes. Press Ctrl-C again to stop "
                                    "at once.\n")),
                                stderr);
             },
             [&window] {
                 window.closeWhenDone();
             }}) {}

} // namespace quelmar::station
