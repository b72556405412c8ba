#include "metrics/metrics_server.h"

#include "metrics/exposition.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace quelmar::metrics {

namespace {

// Connections waiting to be accepted, beyond those the server holds.
constexpr int kBacklog = 16;

QString errnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

int listenOn(const launch::MetricsAddress& address, QString& error) {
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

MetricsServer::MetricsServer(std::function<QByteArray()> text, ConnectionLimits limits,
                             QObject* parent)
    : QAbstractHttpServer(parent), text_(std::move(text)), limits_(limits) {}

bool MetricsServer::serve(int listening) {
    auto* tcp = new BoundedTcpServer(limits_, this);
    if (!tcp->setSocketDescriptor(listening)) {
        delete tcp;
        ::close(listening);
        return false;
    }
    tcp_ = tcp;
    bind(tcp_);
    return true;
}

quint16 MetricsServer::port() const {
    return tcp_ ? tcp_->serverPort() : 0;
}

int MetricsServer::openConnections() const {
    return tcp_ ? tcp_->openConnections() : 0;
}

bool MetricsServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    QHttpServerResponder responder = makeResponder(request, socket);
    if (request.url().path() != QLatin1String("/metrics")) {
        responder.write(QByteArrayLiteral("Only /metrics is served here.\n"),
                        {{"Content-Type", "text/plain; charset=utf-8"}},
                        QHttpServerResponder::StatusCode::NotFound);
    } else if (request.method() != QHttpServerRequest::Method::Get) {
        responder.write(QByteArrayLiteral("/metrics answers GET only.\n"),
                        {{"Content-Type", "text/plain; charset=utf-8"}, {"Allow", "GET"}},
                        QHttpServerResponder::StatusCode::MethodNotAllowed);
    } else {
        responder.write(text_(), {{"Content-Type", kExpositionType}});
    }
    return true;
}

void MetricsServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

} // namespace quelmar::metrics
