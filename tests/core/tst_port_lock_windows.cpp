// The lock of a USB port on Windows, between real processes: a second
// program finds it held and learns who holds it, a holder killed frees it
// at once, a look never takes it, and it lives in the user's local
// application data. The test program is its own holder when started with
// --hold PORT PROGRAM.
#include "core/port_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

using namespace quelmar::core;

namespace {

class ScopedLocalAppData {
public:
    explicit ScopedLocalAppData(const QString& value) : previous_(qgetenv("LOCALAPPDATA")) {
        qputenv("LOCALAPPDATA", QDir::toNativeSeparators(value).toLocal8Bit());
    }
    ~ScopedLocalAppData() { qputenv("LOCALAPPDATA", previous_); }

private:
    QByteArray previous_;
};

// A child process of this program that takes `port`'s lock as `program`
// and holds it until killed.
class Holder {
public:
    Holder(const QString& port, const QString& program) {
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--hold"), port, program});
        taken_ = process_.waitForReadyRead(60000) && process_.read(1) == "T";
    }
    ~Holder() { kill(); }
    bool taken() const { return taken_; }
    long pid() const { return static_cast<long>(process_.processId()); }
    void kill() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(60000);
    }

private:
    QProcess process_;
    bool taken_ = false;
};

int holdUntilKilled(const char* port, const char* program) {
    PortLockAttempt attempt = takePortLock(std::string(port), program);
    std::fputc(attempt.state == PortLockState::Taken ? 'T' : 'N', stdout);
    std::fflush(stdout);
    ::Sleep(INFINITE);
    return 0;
}

} // namespace

class TestPortLockWindows : public QObject {
    Q_OBJECT
private slots:
    void heldByAnotherProcessNamesIt() {
        QTemporaryDir data;
        ScopedLocalAppData env(data.path());
        const std::string port = "pci1400-2.4";
        QVERIFY(!portLockHolder(port));

        Holder other(QString::fromStdString(port), "quelmar-d115-station");
        QVERIFY(other.taken());
        const PortLockAttempt second = takePortLock(port, "quelmar-d115-cli");
        QCOMPARE(second.state, PortLockState::Held);
        QVERIFY(!second.lock.held());
        QCOMPARE(second.holder.program, std::string("quelmar-d115-station"));
        QCOMPARE(second.holder.pid, other.pid());
        const auto looked = portLockHolder(port);
        QVERIFY(looked);
        QCOMPARE(looked->pid, other.pid());
        QCOMPARE(portLocksHeld(), std::vector<std::string>{port});

        PortLockAttempt elsewhere = takePortLock("pci1400-2.5", "quelmar-d115-cli");
        QCOMPARE(elsewhere.state, PortLockState::Taken);
    }

    void killedHolderFreesIt() {
        QTemporaryDir data;
        ScopedLocalAppData env(data.path());
        Holder other("pci1400-1", "quelmar-d115");
        QVERIFY(other.taken());
        QCOMPARE(takePortLock("pci1400-1", "quelmar-d115-cli").state, PortLockState::Held);
        other.kill();
        QVERIFY(!portLockHolder("pci1400-1"));
        PortLockAttempt after = takePortLock("pci1400-1", "quelmar-d115-cli");
        QCOMPARE(after.state, PortLockState::Taken);
        QVERIFY(after.lock.held());
    }

    // A second lock of this process conflicts too, and a look at a free
    // lock leaves it free.
    void ownLockCountsAsHeldAndLooksTakeNothing() {
        QTemporaryDir data;
        ScopedLocalAppData env(data.path());
        PortLockAttempt mine = takePortLock("pci1400-3", "quelmar-d115-cli");
        QCOMPARE(mine.state, PortLockState::Taken);
        const PortLockAttempt again = takePortLock("pci1400-3", "quelmar-d115-cli");
        QCOMPARE(again.state, PortLockState::Held);
        QCOMPARE(again.holder.pid, static_cast<long>(::GetCurrentProcessId()));
        mine.lock.release();
        for (int i = 0; i < 20; ++i)
            QVERIFY(!portLockHolder("pci1400-3"));
        Holder other("pci1400-3", "quelmar-d115");
        QVERIFY(other.taken());
    }

    void folderIsInTheLocalApplicationData() {
        QTemporaryDir data;
        ScopedLocalAppData env(data.path());
        std::string error;
        const QString folder = QString::fromStdString(portLockFolder(error));
        QCOMPARE(QDir::fromNativeSeparators(folder), data.path() + "/quelmar-d115/locks");
        QVERIFY(QFileInfo(folder).isDir());
        PortLockAttempt taken = takePortLock("pci1400-2", "quelmar-d115-cli");
        QVERIFY(QFile::exists(folder + "/pci1400-2"));
    }

    void relativeOrMissingFolderIsRefused() {
        ScopedLocalAppData env("relative\\dir");
        PortLockAttempt attempt = takePortLock("pci1400-2", "quelmar-d115-cli");
        QCOMPARE(attempt.state, PortLockState::Unavailable);
        QVERIFY(!attempt.error.empty());
    }
};

int main(int argc, char* argv[]) {
    if (argc == 4 && std::strcmp(argv[1], "--hold") == 0)
        return holdUntilKilled(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    TestPortLockWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_port_lock_windows.moc"
