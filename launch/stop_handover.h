// The stop signals of every program, handed to its event loop in one place:
// SIGINT (Ctrl-C), SIGTERM (a logout, a shutdown, kill) and SIGHUP (the
// terminal or the session went away). The handler only writes a byte to a
// pipe the event loop watches; what a stop means is each program's own.
// A second SIGINT (or SIGTERM, where the program says so) can end the
// process at once, from the handler, for a person who means "now"; a
// hang-up never does: a closed terminal sends one to the job and its shell
// another as it exits, and nobody is there to mean "now".
// One hand-over lives at a time. On Linux (stop_handover_posix.cpp) a
// self-pipe wakes the event loop; on Windows (stop_handover_windows.cpp) an
// event does, for the console's Ctrl-C and Ctrl-Break (an interrupt), its
// close (a hang-up), and a log-off or shutdown (a terminate, which never
// forces): the end of the session is held off while an update runs.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>

namespace quelmar::launch {

enum class StopSignal { HangUp, Terminate, Interrupt };

// What a second stop does. Forcing signals are counted together: with both
// set, SIGINT then SIGTERM ends the process as two SIGINTs do.
struct ForcedEnd {
    bool byInterrupt = false;
    bool byTerminate = false;
    int exitCode = 130;
    std::string idleText;     // said on stderr when no update runs
    std::string updatingText; // said on stderr while one does
};

class StopHandover : public QObject {
    Q_OBJECT
public:
    // Installs the handlers. `onStop` runs on the event loop once per wake,
    // with the strongest signal that came (an interrupt before a terminate
    // before a hang-up).
    StopHandover(ForcedEnd forced, std::function<void(StopSignal)> onStop,
                 QObject* parent = nullptr);
    // Gives the signals their default action again.
    ~StopHandover() override;

    // Whether an update runs now: which text a forced end says. Safe to
    // call from any thread.
    static void setUpdating(bool updating);
    // From now on the first stop ends the process at once too (for work
    // that blocks the event loop).
    static void endAtOnce();

private:
    void takeSignals();

    std::function<void(StopSignal)> onStop_;
    // What wakes the event loop for a stop: the platform's own.
    std::unique_ptr<QObject> wake_;
};

} // namespace quelmar::launch
