#include "app/window_stop.h"

#include "app/main_window.h"
#include "update/progress.h"

#include <chrono>
#include <cstdio>

namespace quelmar::app {

namespace {

constexpr int kExitInterrupted = 130;

launch::ForcedEnd forcedEnd() {
    launch::ForcedEnd forced;
    forced.byInterrupt = true;
    forced.exitCode = kExitInterrupted;
    forced.idleText = "quelmar-d115: interrupted.\n";
    forced.updatingText = "quelmar-d115: Stopped at once: the controller stays in its loader and "
                          "will be updated when the program runs again.\n";
    return forced;
}

} // namespace

WindowStop::WindowStop(TForm1& form, QObject* parent)
    : QObject(parent), form_(form),
      handover_(forcedEnd(), [this](launch::StopSignal signal) { take(signal); }) {}

void WindowStop::take(launch::StopSignal signal) {
    if (told_)
        return;
    told_ = true;
    const bool updating = form_.appState().OperationRunning;
    launch::StopHandover::setUpdating(updating);
    if (updating) {
        const auto planned =
            std::chrono::ceil<std::chrono::seconds>(update::plannedUpdateTime()).count();
        std::fprintf(
            stderr,
            "quelmar-d115: stopping: the running update goes on to its end (about "
            "%lld s), then the program ends.%s\n",
            static_cast<long long>(planned),
            signal == launch::StopSignal::Interrupt ? " Press Ctrl-C again to stop at once." : "");
    }
    form_.closeWhenDone();
}

} // namespace quelmar::app
