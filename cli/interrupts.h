// Ctrl-C (SIGINT), SIGTERM and a hang-up (SIGHUP: the terminal or the ssh
// session closed), as the CLI takes them from the stop hand-over
// (launch/stop_handover). The first one goes to the event loop, which
// decides (an update runs to its end; between updates the program ends at
// once). A second Ctrl-C or SIGTERM ends the program at once, with a message
// that says what became of the controller. A hang-up never does.
#pragma once

#include "launch/stop_handover.h"

#include <QObject>

#include <functional>

namespace quelmar::cli {

class Interrupts : public QObject {
    Q_OBJECT
public:
    enum class Kind { Interrupt, HangUp };

    // Installs the handlers; `onFirst` runs on the event loop with the kind
    // of the first signal.
    explicit Interrupts(std::function<void(Kind)> onFirst, QObject* parent = nullptr);

    // Whether an update is running now: says which message a second
    // interrupt gives. Safe to call from any thread.
    static void setUpdating(bool updating);
    // From now on the first interrupt ends the program at once too (for
    // commands that block the event loop).
    static void endAtOnce();

private:
    void take(launch::StopSignal signal);

    std::function<void(Kind)> onFirst_;
    launch::StopHandover handover_;
    bool toldAny_ = false;
    bool toldInterrupt_ = false;
};

} // namespace quelmar::cli
