// Ctrl-C (SIGINT), SIGTERM and a hang-up (SIGHUP: the terminal or the ssh
// session closed). The first one is handed to the event loop, which decides
// (an update runs to its end; between updates the program ends at once). A
// second Ctrl-C or SIGTERM ends the program at once, from the handler, with a
// message that says what became of the controller. A hang-up never does: a
// closed terminal sends one to the job and its shell another as it exits, and
// nobody is there to mean "now".
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace quelmar::cli {

class Interrupts : public QObject {
    Q_OBJECT
public:
    enum class Kind { Interrupt, HangUp };

    // Installs the handlers; `onFirst` runs on the event loop with the kind
    // of the first signal.
    explicit Interrupts(std::function<void(Kind)> onFirst, QObject* parent = nullptr);
    ~Interrupts() override;

    // Whether an update is running now: says which message a second
    // interrupt gives. Safe to call from any thread.
    static void setUpdating(bool updating);
    // From now on the first interrupt ends the program at once too (for
    // commands that block the event loop).
    static void endAtOnce();

private:
    std::function<void(Kind)> onFirst_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool toldAny_ = false;
    bool toldInterrupt_ = false;
};

} // namespace quelmar::cli
