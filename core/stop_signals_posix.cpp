#include "core/stop_signals.h"

#include <csignal>

namespace quelmar::core {

namespace {

void (*volatile gHandler)(StopRequest) = nullptr;

void onSignal(int signal) {
    const StopRequest request = signal == SIGINT    ? StopRequest::Interrupt
                                : signal == SIGTERM ? StopRequest::Terminate
                                                    : StopRequest::HangUp;
    if (auto* handler = gHandler)
        handler(request);
}

} // namespace

void catchStopRequests(void (*handler)(StopRequest)) {
    gHandler = handler;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void releaseStopRequests() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, SIG_DFL);
}

void ignoreBrokenPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace quelmar::core
