// The TCP side of the metrics server, with the bounds the HTTP module of
// Qt 6.4 does not set: it keeps a whole request in memory however long it
// gets, and holds a connection however long it idles. Here each connection
// may send at most kMaxRequestBytes before its answer, must have its answer
// sent within kRequestTime of its request's first byte (a client that sends
// slowly or never reads is cut), and is closed after kIdleTime without a
// request; at most kMaxConnections are open at once, the longest idle one
// giving way to a new one.
#pragma once

#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <chrono>
#include <vector>

class QTcpSocket;

namespace quelmar::metrics {

struct ConnectionLimits {
    int maxConnections = 16;
    qint64 maxRequestBytes = 16 * 1024;
    std::chrono::milliseconds requestTime = std::chrono::seconds(10);
    std::chrono::milliseconds idleTime = std::chrono::seconds(60);
};

// One connection's watch: its bytes and its timers. A child of its socket.
class ConnectionGuard : public QObject {
    Q_OBJECT
public:
    ConnectionGuard(QTcpSocket* socket, const ConnectionLimits& limits);

    bool open() const;
    // No request under way: nothing received since the last answer went out.
    bool idle() const { return received_ == 0 && unsent() == 0; }
    std::chrono::steady_clock::time_point lastActive() const { return lastActive_; }
    void cut();

private:
    void received();
    void sent();
    qint64 unsent() const;

    QTcpSocket* socket_;
    ConnectionLimits limits_;
    qint64 received_ = 0;
    QTimer request_;
    QTimer idle_;
    std::chrono::steady_clock::time_point lastActive_;
};

class BoundedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit BoundedTcpServer(ConnectionLimits limits, QObject* parent = nullptr);

    int openConnections() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    // Makes room for one more: false when every open one is busy.
    bool makeRoom();

    ConnectionLimits limits_;
    std::vector<QPointer<ConnectionGuard>> guards_;
};

} // namespace quelmar::metrics
