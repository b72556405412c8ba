// What the metrics ask of the system: the listening socket, a connection cut
// without waiting, a socket closed, and when the process started. One file
// per platform: metrics_system_posix.cpp (BSD sockets, /proc) and
// metrics_system_windows.cpp (Winsock, GetProcessTimes).
#pragma once

#include "launch/metrics_option.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace quelmar::metrics::system {

// A non-blocking listening socket on `address`, not inherited by children;
// -1 and the reason when it cannot be had.
int listen(const launch::MetricsAddress& address, QString& error);

// The socket's close drops what the client never read at once instead of
// trying to send it for minutes.
void resetOnClose(qintptr socket);

void closeSocket(qintptr socket);

// The process's start, in seconds since the Unix epoch, as the system keeps
// it; nullopt when it cannot tell.
std::optional<double> processStart();

} // namespace quelmar::metrics::system
