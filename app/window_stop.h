// The window program's answer to the stop signals that the hand-over
// (launch/stop_handover) brings to its event loop: SIGTERM and SIGHUP (a
// logout, a shutdown, a closed terminal) and SIGINT (Ctrl-C in the terminal
// that started it) close the window when done, without a question or a box:
// an update that runs goes on to its verdict and reset first. A second
// Ctrl-C is a person who means "now" and ends the program at once; SIGTERM
// and SIGHUP never force, as a session may send them more than once.
#pragma once

#include "launch/stop_handover.h"

#include <QObject>

namespace quelmar::app {

class TForm1;

class WindowStop : public QObject {
    Q_OBJECT
public:
    explicit WindowStop(TForm1& form, QObject* parent = nullptr);

private:
    void take(launch::StopSignal signal);

    TForm1& form_;
    launch::StopHandover handover_;
    bool told_ = false;
};

} // namespace quelmar::app
