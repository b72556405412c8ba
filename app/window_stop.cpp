#include "app/window_stop.h"

#include "app/main_window.h"
#include "update/progress.h"

#include <chrono>
#include <cstdio>

namespace quelmar::app {

WindowStop::WindowStop(TForm1& form, QObject* parent)
    : QObject(parent),
      stop_({"quelmar-d115",
             "Stopped at once: the controller stays in its loader and will be updated when the "
             "program runs again.",
             [&form] { return form.appState().OperationRunning; },
             [](launch::StopSignal signal) {
                 const auto planned =
                     std::chrono::ceil<std::chrono::seconds>(update::plannedUpdateTime()).count();
                 std::fprintf(stderr,
                              "quelmar-d115: stopping: the running update goes on to its end "
                              "(about %lld s), then the program ends.%s\n",
                              static_cast<long long>(planned),
                              signal == launch::StopSignal::Interrupt
                                  ? " Press Ctrl-C again to stop at once."
                                  : "");
             },
             [&form] {
                 form.closeWhenDone();
             }}) {}

} // namespace quelmar::app
