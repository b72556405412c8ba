#include "metrics/metrics_system.h"

#include <QFile>
#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quelmar::metrics::system {

namespace {

// Connections waiting to be accepted, beyond those the server holds.
constexpr int kBacklog = 16;

QString errnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

int listen(const launch::MetricsAddress& address, QString& error) {
    sockaddr_storage storage{};
    socklen_t length = 0;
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
    const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = errnoText();
        return -1;
    }
    // A program started again at once finds its port free, though the last
    // one's connections linger.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&storage), length) != 0 ||
        ::listen(fd, kBacklog) != 0) {
        error = errnoText();
        ::close(fd);
        return -1;
    }
    return fd;
}

void resetOnClose(qintptr socket) {
    const linger now{1, 0};
    ::setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_LINGER, &now, sizeof now);
}

void closeSocket(qintptr socket) {
    ::close(static_cast<int>(socket));
}

// Field 22 of /proc/self/stat (clock ticks after boot) and the boot time
// of /proc/stat. The command's name, field 2, may hold spaces: count from
// its closing parenthesis.
std::optional<double> processStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile boot(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly) || !boot.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // Fields from the third on: the start time is the 20th of them.
    bool ok = false;
    const qulonglong ticks = fields.value(19).toULongLong(&ok);
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (!ok || perSecond <= 0)
        return std::nullopt;
    for (const QByteArray& entry : boot.readAll().split('\n')) {
        if (entry.startsWith("btime ")) {
            const qulonglong bootTime = entry.mid(6).trimmed().toULongLong(&ok);
            if (ok)
                return static_cast<double>(bootTime) +
                       static_cast<double>(ticks) / static_cast<double>(perSecond);
        }
    }
    return std::nullopt;
}

} // namespace quelmar::metrics::system
