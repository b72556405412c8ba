// SIGTERM and SIGHUP, as a logout or a shutdown sends them, and Ctrl-C
// (SIGINT) in the terminal that started the station: the station closes as
// if its window were closed while units run and "Close when done" chosen.
// No new controllers are taken, the running updates go to their end, then
// the window closes. There is no timer of its own: every update ends within
// its bounded waits, and a session that will not wait that long ends the
// program itself once its own timeout has passed. A second Ctrl-C is a
// person who means "now": it ends the station at once, the units in their
// loaders. SIGTERM and SIGHUP never force, as a session may send them more
// than once.
#pragma once

#include "launch/close_on_stop.h"

#include <QObject>

namespace quelmar::station {

class StationWindow;

class SessionEnd : public QObject {
    Q_OBJECT
public:
    // Installs the handlers (through the stop hand-over) for `window`.
    explicit SessionEnd(StationWindow& window, QObject* parent = nullptr);

private:
    launch::CloseOnStop stop_;
};

} // namespace quelmar::station
