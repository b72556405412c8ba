// The text a port's lock file holds, "PID PROGRAM\n": written by the holder
// just after it takes the lock, read by whoever finds the port held. One
// form for every platform's lock.
#pragma once

#include "core/port_lock.h"

#include <string>

namespace quelmar::core {

std::string lockHolderText(long pid, const std::string& program);
// An empty or half-written file gives an empty program.
LockHolder parseLockHolder(const std::string& text);

} // namespace quelmar::core
