#include "core/stop_signals.h"

#include <windows.h>

#include <atomic>

namespace quelmar::core {

namespace {

std::atomic<void (*)(StopRequest)> gHandler = nullptr;

BOOL WINAPI onConsoleEvent(DWORD event) {
    auto* handler = gHandler.load();
    if (!handler)
        return FALSE;
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        handler(StopRequest::Interrupt);
        return TRUE;
    case CTRL_CLOSE_EVENT:
        // The console window closed: its terminal is gone.
        handler(StopRequest::HangUp);
        break;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        handler(StopRequest::Terminate);
        break;
    default:
        return FALSE;
    }
    // The system ends the process as this returns: wait here for the
    // program to end what runs and exit; the system's own time limit for
    // the close ends the wait otherwise.
    ::Sleep(INFINITE);
    return TRUE;
}

} // namespace

void catchStopRequests(void (*handler)(StopRequest)) {
    gHandler = handler;
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void releaseStopRequests() {
    ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    gHandler = nullptr;
}

void ignoreBrokenPipes() {}

} // namespace quelmar::core
