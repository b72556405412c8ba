// The metrics' HTTP endpoint, on the Qt event loop of the thread that made
// it: GET /metrics answers the exposition; any other path is 404, any
// other method on /metrics 405, and nothing a request says changes
// anything. Serves what is public on a line anyway: counts, versions,
// ports; no serial numbers, no paths, no user names.
#pragma once

#include "launch/metrics_option.h"
#include "metrics/bounded_tcp_server.h"

#include <QAbstractHttpServer>
#include <QByteArray>

#include <functional>

namespace quelmar::metrics {

// A listening socket on `address`, made before the program's event loop
// starts, so that a port that cannot be had ends the program before it
// opens any file. -1 and the reason when it cannot be.
int listenOn(const launch::MetricsAddress& address, QString& error);

class MetricsServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    // `text` is asked for at every GET /metrics.
    explicit MetricsServer(std::function<QByteArray()> text, ConnectionLimits limits = {},
                           QObject* parent = nullptr);

    // Serves on a socket listenOn() made; takes it over. False when Qt
    // refuses it.
    bool serve(int listening);
    // The port served, once serve() has succeeded.
    quint16 port() const;
    int openConnections() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    std::function<QByteArray()> text_;
    ConnectionLimits limits_;
    BoundedTcpServer* tcp_ = nullptr;
};

} // namespace quelmar::metrics
