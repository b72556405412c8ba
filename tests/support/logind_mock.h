// A system bus of the test's own (dbus-daemon on a private socket) with,
// when asked, a mock of logind on it (python3-dbusmock's logind template,
// which answers Inhibit with a pipe and lists the locks whose pipe is still
// open). A program pointed at it through DBUS_SYSTEM_BUS_ADDRESS takes its
// locks there; the test reads them back with ListInhibitors.
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

#include <vector>

namespace quelmar::testing {

struct Inhibitor {
    QString what;
    QString who;
    QString why;
    QString mode;
};

class LogindMock {
public:
    // Every wait here is far longer than a start takes on a loaded machine.
    static constexpr int kStartLimitMs = 60000;

    LogindMock() = default;
    LogindMock(const LogindMock&) = delete;
    LogindMock& operator=(const LogindMock&) = delete;

    ~LogindMock() {
        QDBusConnection::disconnectFromBus(kConnectionName);
        for (QProcess* p : {&mock_, &bus_}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(10000)) {
                p->kill();
                p->waitForFinished(10000);
            }
        }
    }

    // Starts the bus; with `withLogind` also the mock, and waits until its
    // name is on the bus. Returns an empty string or what went wrong.
    QString start(bool withLogind) {
        bus_.setProgram(QStringLiteral("dbus-daemon"));
        bus_.setArguments({"--session", "--nofork", "--nopidfile", "--print-address=1"});
        bus_.start();
        if (!bus_.waitForStarted(kStartLimitMs))
            return QStringLiteral("dbus-daemon does not start");
        QElapsedTimer timer;
        timer.start();
        while (!address_.contains('\n') && timer.elapsed() < kStartLimitMs &&
               bus_.state() == QProcess::Running) {
            bus_.waitForReadyRead(200);
            address_ += QString::fromUtf8(bus_.readAllStandardOutput());
        }
        address_ = address_.trimmed();
        if (address_.isEmpty())
            return QStringLiteral("dbus-daemon gives no address: ") + bus_.readAllStandardError();
        if (!connection().isConnected())
            return QStringLiteral("cannot connect to the private bus at ") + address_;
        if (!withLogind)
            return {};

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
        mock_.setProcessEnvironment(env);
        mock_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The system's own Python, where the Debian package puts dbusmock.
        mock_.start(QStringLiteral("/usr/bin/python3"),
                    {"-m", "dbusmock", "--system", "--template", "logind"});
        if (!mock_.waitForStarted(kStartLimitMs))
            return QStringLiteral("python3 -m dbusmock does not start");
        timer.restart();
        while (timer.elapsed() < kStartLimitMs) {
            if (connection().interface()->isServiceRegistered(kLogind))
                return {};
            if (mock_.state() != QProcess::Running)
                return QStringLiteral("the logind mock ended at its start");
            QThread::msleep(100);
        }
        return QStringLiteral("the logind mock never took its name");
    }

    // The environment of a program that is to use this bus as its system bus.
    QProcessEnvironment environment(QProcessEnvironment env) const {
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
        return env;
    }

    // The locks logind holds now.
    std::vector<Inhibitor> inhibitors() {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kLogind, QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("ListInhibitors"));
        const QDBusMessage reply = connection().call(call, QDBus::Block, 10000);
        std::vector<Inhibitor> list;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return list;
        const QDBusArgument array = reply.arguments().front().value<QDBusArgument>();
        array.beginArray();
        while (!array.atEnd()) {
            Inhibitor i;
            uint uid = 0;
            uint pid = 0;
            array.beginStructure();
            array >> i.what >> i.who >> i.why >> i.mode >> uid >> pid;
            array.endStructure();
            list.push_back(i);
        }
        array.endArray();
        return list;
    }

private:
    static constexpr const char* kConnectionName = "logind-mock-test";
    inline static const QString kLogind = QStringLiteral("org.freedesktop.login1");

    QDBusConnection connection() const {
        return QDBusConnection::connectToBus(address_, kConnectionName);
    }

    QProcess bus_;
    QProcess mock_;
    QString address_;
};

} // namespace quelmar::testing
