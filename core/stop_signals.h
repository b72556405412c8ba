// Catching the signals that ask a program to stop, and giving them back.
// The handler runs in signal context: it may only make async-signal-safe
// calls, such as writing a byte to a pipe the event loop watches.
#pragma once

#include <initializer_list>

namespace quelmar::core {

// Installs `handler` for each signal in `numbers`, with SA_RESTART so that no system call
// of the program's fails with EINTR because of it.
void catchSignals(std::initializer_list<int> numbers, void (*handler)(int));

// Gives each signal its default action again.
void releaseSignals(std::initializer_list<int> numbers);

} // namespace quelmar::core
