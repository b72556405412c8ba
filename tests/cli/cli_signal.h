// POSIX signals to the command-line updater a test started.
#pragma once

#include <QProcess>

#include <csignal>

namespace quelmar::testing {

// Sends a signal to the running program, and to nothing else: a program that
// has already ended has no pid, and kill() with 0 would signal the whole
// process group, ctest and the shell that runs it among them.
inline bool signalCli(QProcess& process, int signal) {
    const qint64 pid = process.processId();
    if (pid <= 0 || process.state() != QProcess::Running)
        return false;
    return ::kill(static_cast<pid_t>(pid), signal) == 0;
}

} // namespace quelmar::testing
