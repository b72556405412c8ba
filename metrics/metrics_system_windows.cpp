// Winsock for the metrics' sockets. Qt's network module has started Winsock
// before any socket is made here (the options are parsed with it loaded);
// WSAStartup is asked once more all the same, as it counts its users.
// SO_EXCLUSIVEADDRUSE, not SO_REUSEADDR: on Windows the latter lets another
// program take a port this one listens on.
#include "metrics/metrics_system.h"

// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
// clang-format on

namespace quelmar::metrics::system {

namespace {

// Connections waiting to be accepted, beyond those the server holds.
constexpr int kBacklog = 16;

QString socketErrorText() {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(::WSAGetLastError()), 0, reinterpret_cast<wchar_t*>(&buffer), 0,
        nullptr);
    QString text =
        length > 0 ? QString::fromWCharArray(buffer, static_cast<int>(length)) : QString();
    if (buffer)
        ::LocalFree(buffer);
    return text.trimmed();
}

bool winsockStarted() {
    static const bool started = [] {
        WSADATA data{};
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

} // namespace

int listen(const launch::MetricsAddress& address, QString& error) {
    if (!winsockStarted()) {
        error = QStringLiteral("Winsock cannot be started");
        return -1;
    }
    sockaddr_storage storage{};
    int length = 0;
    const QByteArray host = address.host.toLatin1();
    const bool v6 = address.host.contains(QLatin1Char(':'));
    if (v6) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(address.port);
        if (inet_pton(AF_INET6, host.constData(), &in6->sin6_addr) != 1) {
            error = QStringLiteral("not an IPv6 address");
            return -1;
        }
        length = sizeof(sockaddr_in6);
    } else {
        auto* in4 = reinterpret_cast<sockaddr_in*>(&storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(address.port);
        if (inet_pton(AF_INET, host.constData(), &in4->sin_addr) != 1) {
            error = QStringLiteral("not an IPv4 address");
            return -1;
        }
        length = sizeof(sockaddr_in);
    }
    const SOCKET socket = ::WSASocketW(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr,
                                       0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket == INVALID_SOCKET) {
        error = socketErrorText();
        return -1;
    }
    const BOOL on = TRUE;
    u_long nonBlocking = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on),
                 sizeof on);
    if (::ioctlsocket(socket, FIONBIO, &nonBlocking) != 0 ||
        ::bind(socket, reinterpret_cast<const sockaddr*>(&storage), length) != 0 ||
        ::listen(socket, kBacklog) != 0) {
        error = socketErrorText();
        ::closesocket(socket);
        return -1;
    }
    // Winsock's handles are small numbers in practice; the programs keep
    // the socket as an int until Qt takes it over.
    return static_cast<int>(socket);
}

void resetOnClose(qintptr socket) {
    const linger now{1, 0};
    ::setsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_LINGER,
                 reinterpret_cast<const char*>(&now), sizeof now);
}

void closeSocket(qintptr socket) {
    ::closesocket(static_cast<SOCKET>(socket));
}

std::optional<double> processStart() {
    FILETIME created{};
    FILETIME ended{};
    FILETIME kernel{};
    FILETIME user{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &kernel, &user))
        return std::nullopt;
    // 100 ns since 1601.
    const unsigned long long ticks =
        (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    constexpr unsigned long long kTicksTo1970 = 116444736000000000ULL;
    return static_cast<double>(ticks - kTicksTo1970) / 1e7;
}

} // namespace quelmar::metrics::system
