#include "metrics/bounded_tcp_server.h"

#include "metrics/metrics_system.h"

#include <QTcpSocket>

#include <algorithm>

namespace quelmar::metrics {

ConnectionGuard::ConnectionGuard(QTcpSocket* socket, const ConnectionLimits& limits)
    : QObject(socket), socket_(socket), limits_(limits),
      lastActive_(std::chrono::steady_clock::now()) {
    request_.setSingleShot(true);
    request_.setInterval(limits_.requestTime);
    idle_.setSingleShot(true);
    idle_.setInterval(limits_.idleTime);
    connect(&request_, &QTimer::timeout, this, &ConnectionGuard::cut);
    // A connection that asks nothing more is let go politely.
    connect(&idle_, &QTimer::timeout, socket_, [this] { socket_->disconnectFromHost(); });
    // Connected before the HTTP server's own slot: the bytes are counted
    // before they are parsed.
    connect(socket_, &QTcpSocket::readyRead, this, &ConnectionGuard::received);
    connect(socket_, &QTcpSocket::bytesWritten, this, &ConnectionGuard::sent);
    // The socket never holds more than a request's worth unread.
    socket_->setReadBufferSize(limits_.maxRequestBytes);
    idle_.start();
}

bool ConnectionGuard::open() const {
    return socket_->state() == QAbstractSocket::ConnectedState;
}

qint64 ConnectionGuard::unsent() const {
    return socket_->bytesToWrite();
}

void ConnectionGuard::cut() {
    request_.stop();
    idle_.stop();
    // A reset, not a close: the kernel drops what the client never read
    // at once instead of trying to send it for minutes.
    system::resetOnClose(socket_->socketDescriptor());
    socket_->abort();
}

void ConnectionGuard::received() {
    lastActive_ = std::chrono::steady_clock::now();
    if (received_ == 0) {
        idle_.stop();
        request_.start();
    }
    received_ += socket_->bytesAvailable();
    if (received_ > limits_.maxRequestBytes)
        cut();
}

void ConnectionGuard::sent() {
    lastActive_ = std::chrono::steady_clock::now();
    if (unsent() > 0)
        return;
    // The answer is out: the next request starts from nothing.
    received_ = 0;
    request_.stop();
    idle_.start();
}

BoundedTcpServer::BoundedTcpServer(ConnectionLimits limits, QObject* parent)
    : QTcpServer(parent), limits_(limits) {}

int BoundedTcpServer::openConnections() const {
    return static_cast<int>(std::count_if(guards_.begin(), guards_.end(),
                                          [](const auto& g) { return g && g->open(); }));
}

bool BoundedTcpServer::makeRoom() {
    guards_.erase(std::remove_if(guards_.begin(), guards_.end(),
                                 [](const auto& g) { return !g || !g->open(); }),
                  guards_.end());
    if (static_cast<int>(guards_.size()) < limits_.maxConnections)
        return true;
    ConnectionGuard* longestIdle = nullptr;
    for (const auto& guard : guards_) {
        if (guard->idle() && (!longestIdle || guard->lastActive() < longestIdle->lastActive()))
            longestIdle = guard;
    }
    if (!longestIdle)
        return false;
    longestIdle->cut();
    return true;
}

void BoundedTcpServer::incomingConnection(qintptr descriptor) {
    if (!makeRoom()) {
        system::closeSocket(descriptor);
        return;
    }
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        system::closeSocket(descriptor);
        return;
    }
    guards_.emplace_back(new ConnectionGuard(socket, limits_));
    addPendingConnection(socket);
}

} // namespace quelmar::metrics
