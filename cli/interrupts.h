// Ctrl-C (SIGINT) and SIGTERM. The first one is handed to the event loop,
// which decides (an update runs to its end; between updates the program
// ends at once). The second one ends the program at once, from the handler,
// with a message that says what became of the controller.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace quelmar::cli {

class Interrupts : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; `onFirst` runs on the event loop.
    explicit Interrupts(std::function<void()> onFirst, QObject* parent = nullptr);
    ~Interrupts() override;

    // Whether an update is running now: says which message a second
    // interrupt gives. Safe to call from any thread.
    static void setUpdating(bool updating);
    // From now on the first interrupt ends the program at once too (for
    // commands that block the event loop).
    static void endAtOnce();

private:
    std::function<void()> onFirst_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace quelmar::cli
