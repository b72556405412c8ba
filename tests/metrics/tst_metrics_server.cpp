// GET /metrics over real TCP connections to the server in this process:
// what is answered, what is refused with which status and changes nothing,
// and the bounds a client cannot get round: a request's size and time, idle
// connections, their number, a client that never reads.
#include "metrics/metrics_server.h"

#include <QTcpSocket>
#include <QTest>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

// Every wait here is wide; each ends as soon as what it waits for happens.
constexpr int kWideMs = 20000;

metrics::ConnectionLimits smallLimits() {
    metrics::ConnectionLimits limits;
    limits.maxConnections = 4;
    limits.maxRequestBytes = 2048;
    limits.requestTime = 400ms;
    limits.idleTime = 400ms;
    return limits;
}

// A connection with what came back on it.
struct Client {
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
    QByteArray received;
    bool closed = false;

    explicit Client(quint16 port) {
        QObject::connect(socket.get(), &QTcpSocket::readyRead, socket.get(),
                         [this] { received += socket->readAll(); });
        QObject::connect(socket.get(), &QTcpSocket::disconnected, socket.get(),
                         [this] { closed = true; });
        socket->connectToHost(QHostAddress::LocalHost, port);
    }
    // The whole answer to one request: headers and, by Content-Length, the body.
    bool answered() const {
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QByteArray head = received.left(end).toLower();
        const qsizetype at = head.indexOf("content-length:");
        const qsizetype length =
            at < 0 ? 0 : head.mid(at + 15).split('\r').first().trimmed().toLongLong();
        return received.size() >= end + 4 + length;
    }
    int status() const { return received.split(' ').value(1).toInt(); }
    QByteArray header(const QByteArray& name) const {
        for (const QByteArray& line : received.left(received.indexOf("\r\n\r\n")).split('\n')) {
            if (line.toLower().startsWith(name.toLower() + ':'))
                return line.mid(name.size() + 1).trimmed();
        }
        return {};
    }
    QByteArray body() const { return received.mid(received.indexOf("\r\n\r\n") + 4); }
};

} // namespace

class TestMetricsServer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answers_data();
    void answers();
    void keepAliveServesAgain();
    void takenPortIsRefused();
    void oversizeRequestIsCut();
    void slowRequestIsCut();
    void idleConnectionIsClosed();
    void connectionsAreBounded();
    void manyClientsAtOnce();
    void clientThatNeverReads();

private:
    std::unique_ptr<metrics::MetricsServer> server_;
    int asked_ = 0;
    QByteArray text_ = "x_total 1\n";
    quint16 port_ = 0;
};

void TestMetricsServer::init() {
    asked_ = 0;
    text_ = "x_total 1\n";
    server_ = std::make_unique<metrics::MetricsServer>(
        [this] {
            ++asked_;
            return text_;
        },
        smallLimits());
    QString error;
    launch::MetricsAddress address;
    address.port = 0; // any free one
    const int socket = metrics::listenOn(address, error);
    QVERIFY2(socket >= 0, qPrintable(error));
    QVERIFY(server_->serve(socket));
    port_ = server_->port();
    QVERIFY(port_ != 0);
}

void TestMetricsServer::cleanup() {
    server_.reset();
}

void TestMetricsServer::answers_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("allow");
    const QByteArray end = " HTTP/1.1\r\nHost: x\r\n\r\n";
    QTest::newRow("GET /metrics") << "GET /metrics" + end << 200 << QByteArray();
    QTest::newRow("with a query") << "GET /metrics?name=x" + end << 200 << QByteArray();
    QTest::newRow("HTTP/1.0") << QByteArray("GET /metrics HTTP/1.0\r\n\r\n") << 200 << QByteArray();
    QTest::newRow("root") << "GET /" + end << 404 << QByteArray();
    QTest::newRow("another path") << "GET /status" + end << 404 << QByteArray();
    QTest::newRow("below /metrics") << "GET /metrics/x" + end << 404 << QByteArray();
    QTest::newRow("case of the path") << "GET /METRICS" + end << 404 << QByteArray();
    QTest::newRow("POST another path")
        << QByteArray("POST /x HTTP/1.1\r\nContent-Length: 2\r\n\r\nab") << 404 << QByteArray();
    QTest::newRow("POST") << QByteArray("POST /metrics HTTP/1.1\r\nContent-Length: 2\r\n\r\nab")
                          << 405 << QByteArray("GET");
    QTest::newRow("PUT") << QByteArray("PUT /metrics HTTP/1.1\r\nContent-Length: 0\r\n\r\n") << 405
                         << QByteArray("GET");
    QTest::newRow("DELETE") << "DELETE /metrics" + end << 405 << QByteArray("GET");
    QTest::newRow("HEAD") << "HEAD /metrics" + end << 405 << QByteArray("GET");
    QTest::newRow("OPTIONS") << "OPTIONS /metrics" + end << 405 << QByteArray("GET");
}

void TestMetricsServer::answers() {
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QByteArray, allow);
    Client client(port_);
    client.socket->write(request);
    QTRY_VERIFY_WITH_TIMEOUT(client.answered(), kWideMs);
    QCOMPARE(client.status(), status);
    QCOMPARE(client.header("Allow"), allow);
    if (status == 200) {
        QCOMPARE(client.header("Content-Type"),
                 QByteArray("text/plain; version=0.0.4; charset=utf-8"));
        QCOMPARE(client.body(), text_);
        QCOMPARE(asked_, 1);
    } else {
        // A refused request never asks for the text: it changes nothing.
        QCOMPARE(asked_, 0);
        QVERIFY(!client.body().contains("x_total"));
    }
}

void TestMetricsServer::keepAliveServesAgain() {
    Client client(port_);
    for (int i = 1; i <= 3; ++i) {
        client.received.clear();
        text_ = "x_total " + QByteArray::number(i) + '\n';
        client.socket->write("GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(client.answered(), kWideMs);
        QCOMPARE(client.body(), text_);
    }
    QVERIFY(!client.closed);
}

void TestMetricsServer::takenPortIsRefused() {
    launch::MetricsAddress address;
    address.port = port_;
    QString error;
    QCOMPARE(metrics::listenOn(address, error), -1);
    QVERIFY2(error.contains("in use"), qPrintable(error));
}

void TestMetricsServer::oversizeRequestIsCut() {
    Client client(port_);
    client.socket->write("GET /metrics HTTP/1.1\r\nX-Filler: " + QByteArray(4096, 'a'));
    QTRY_VERIFY_WITH_TIMEOUT(client.closed, kWideMs);
    QVERIFY(!client.answered());
    QCOMPARE(asked_, 0);
}

void TestMetricsServer::slowRequestIsCut() {
    Client client(port_);
    // A request that is never finished, a byte now and then.
    client.socket->write("GET /metrics HTTP/1.1\r\n");
    QElapsedTimer since;
    since.start();
    QTimer drip;
    connect(&drip, &QTimer::timeout, client.socket.get(), [&client] { client.socket->write("X"); });
    drip.start(100);
    QTRY_VERIFY_WITH_TIMEOUT(client.closed, kWideMs);
    // Cut by the request's time, though it kept sending.
    QVERIFY(since.elapsed() >= 300);
    QVERIFY(!client.answered());
}

void TestMetricsServer::idleConnectionIsClosed() {
    Client client(port_);
    client.socket->write("GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(client.answered(), kWideMs);
    QTRY_VERIFY_WITH_TIMEOUT(client.closed, kWideMs);
    QTRY_COMPARE_WITH_TIMEOUT(server_->openConnections(), 0, kWideMs);
}

void TestMetricsServer::connectionsAreBounded() {
    // Twice the limit, each idle: the newest get in, the oldest give way.
    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(std::make_unique<Client>(port_));
        QTRY_VERIFY_WITH_TIMEOUT(idle.back()->socket->state() == QAbstractSocket::ConnectedState,
                                 kWideMs);
        QTest::qWait(20);
        QVERIFY(server_->openConnections() <= smallLimits().maxConnections);
    }
    // As the clients see it: all but the limit were let go.
    const auto stillOpen = [&idle] {
        return std::count_if(idle.begin(), idle.end(), [](const auto& c) { return !c->closed; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(stillOpen() <= smallLimits().maxConnections, kWideMs);
    // A scrape still gets its answer.
    Client scrape(port_);
    scrape.socket->write("GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(scrape.answered(), kWideMs);
    QCOMPARE(scrape.status(), 200);
    QVERIFY(server_->openConnections() <= smallLimits().maxConnections);
}

void TestMetricsServer::manyClientsAtOnce() {
    // More clients than connections: each is answered or let go, none hangs,
    // and the server answers the next one.
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < 20; ++i) {
        clients.push_back(std::make_unique<Client>(port_));
        clients.back()->socket->write("GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n");
    }
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(clients.begin(), clients.end(),
                                         [](const auto& c) { return c->answered() || c->closed; }),
                             kWideMs);
    const auto answered =
        std::count_if(clients.begin(), clients.end(), [](const auto& c) { return c->answered(); });
    QVERIFY(answered >= 1);
    for (const auto& c : clients) {
        if (c->answered())
            QCOMPARE(c->body(), text_);
    }
    Client next(port_);
    next.socket->write("GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(next.answered(), kWideMs);
}

void TestMetricsServer::clientThatNeverReads() {
    // Answers far larger than the socket buffers, asked for again and again
    // by a client that reads none of them.
    text_ = QByteArray(16 * 1024 * 1024, 'x');
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    const int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port_);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    const QByteArray requests = QByteArray("GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n").repeated(8);
    QCOMPARE(::send(fd, requests.constData(), static_cast<size_t>(requests.size()), 0),
             static_cast<ssize_t>(requests.size()));
    QTRY_VERIFY_WITH_TIMEOUT(asked_ >= 1, kWideMs);
    // The event loop goes on meanwhile: another client is answered.
    text_ = "x_total 1\n";
    Client other(port_);
    other.socket->write("GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(other.answered(), kWideMs);
    // And the one that never reads is cut once its answer is not out in
    // time: its end of the connection sees the reset.
    const auto cut = [fd] {
        pollfd watched{fd, POLLRDHUP, 0};
        return ::poll(&watched, 1, 0) == 1 && (watched.revents & (POLLERR | POLLHUP | POLLRDHUP));
    };
    QTRY_VERIFY_WITH_TIMEOUT(cut(), kWideMs);
    QTRY_COMPARE_WITH_TIMEOUT(server_->openConnections(), 0, kWideMs);
    ::close(fd);
}

QTEST_GUILESS_MAIN(TestMetricsServer)
#include "tst_metrics_server.moc"
