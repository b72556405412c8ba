#include "metrics/metrics_server.h"

#include "metrics/exposition.h"
#include "metrics/metrics_system.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>

#include <utility>

namespace quelmar::metrics {

int listenOn(const launch::MetricsAddress& address, QString& error) {
    return system::listen(address, error);
}

MetricsServer::MetricsServer(std::function<QByteArray()> text, ConnectionLimits limits,
                             QObject* parent)
    : QAbstractHttpServer(parent), text_(std::move(text)), limits_(limits) {}

bool MetricsServer::serve(int listening) {
    auto* tcp = new BoundedTcpServer(limits_, this);
    if (!tcp->setSocketDescriptor(listening)) {
        delete tcp;
        system::closeSocket(listening);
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
