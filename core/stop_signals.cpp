/*
 * Sets one handler for several signals and later restores the default action, not whichever
 * handler stood before.
 */
#include "core/stop_signals.h"

#include <csignal>

namespace quelmar::core {

void catchSignals(std::initializer_list<int> numbers, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // Other listed signals may interrupt the handler.
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : numbers)
        sigaction(signal, &action, nullptr);
}

void releaseSignals(std::initializer_list<int> numbers) {
    for (const int signal : numbers)
        std::signal(signal, SIG_DFL);
}

} // namespace quelmar::core
