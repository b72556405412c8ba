// The window programs' answer to the stop signals the hand-over brings to
// their event loop: SIGTERM and SIGHUP (a logout, a shutdown, a closed
// terminal) and SIGINT (Ctrl-C in the terminal that started it) close the
// window when done, once, without a question or a box: what runs goes on to
// its end first. A second Ctrl-C is a person who means "now" and ends the
// program at once (exit code 130); SIGTERM and SIGHUP never force, as a
// session may send them more than once.
#pragma once

#include "launch/stop_handover.h"

#include <QObject>

#include <functional>
#include <string>

namespace quelmar::launch {

class CloseOnStop : public QObject {
    Q_OBJECT
public:
    struct Program {
        std::string name;          // as stderr names it: "quelmar-d115"
        std::string stoppedAtOnce; // the forced end's words while updates run
        // Whether updates run now.
        std::function<bool()> updating;
        // The first stop, while updates run: what the user is told.
        std::function<void(StopSignal signal)> tellGoingOn;
        // Closes the window once what runs has ended.
        std::function<void()> closeWhenDone;
    };

    explicit CloseOnStop(Program program, QObject* parent = nullptr);

private:
    void take(StopSignal signal);

    Program program_;
    StopHandover handover_;
    bool told_ = false;
};

} // namespace quelmar::launch
