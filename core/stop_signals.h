// Catching what asks a program to stop, and giving it back. On Linux these
// are the signals SIGHUP, SIGTERM and SIGINT (stop_signals_posix.cpp); on
// Windows the console's close, its log-off and shutdown, and its Ctrl-C and
// Ctrl-Break (stop_signals_windows.cpp).
//
// On Linux the handler runs in signal context: it may only make
// async-signal-safe calls, such as writing a byte to a pipe the event loop
// watches. On Windows it runs on a thread of the system's own; for a close,
// a log-off or a shutdown the system ends the process once the handler
// returns, so the handler there returns only when the program has ended (or
// the system's own time for it has run out).
#pragma once

namespace quelmar::core {

// What is asked, weakest first: the terminal or the session went away, a
// logout or a shutdown or kill, a person pressing Ctrl-C.
enum class StopRequest { HangUp, Terminate, Interrupt };

// Installs `handler` for every stop request. On Linux with SA_RESTART, so
// that no system call of the program's fails with EINTR because of it.
void catchStopRequests(void (*handler)(StopRequest));

// Gives every stop request its default action again.
void releaseStopRequests();

// A write to a pipe whose reader has gone fails instead of ending the
// program (Linux's SIGPIPE; Windows sends no such signal).
void ignoreBrokenPipes();

} // namespace quelmar::core
