// The lock of a USB port on the real file system, between real processes:
// a second program finds it held and learns who holds it, a killed holder
// frees it at once, and the folder it lives in must be the user's own.
#include "core/port_lock.h"
#include "support/port_lock_holder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

using namespace quelmar::core;
using quelmar::testing::Holder;

namespace {

// Points XDG_RUNTIME_DIR at a value the test chooses, for one scope. The old value is saved before
// the new one is set, and the destructor puts it back even when a failed QVERIFY or QCOMPARE
// returns early, so a test's folder does not carry over into the next test.
class ScopedRuntimeDir {
public:
    explicit ScopedRuntimeDir(const QByteArray& value) : previous_(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", value);
    }
    ~ScopedRuntimeDir() { qputenv("XDG_RUNTIME_DIR", previous_); }

private:
    QByteArray previous_;
};

} // namespace

class TestPortLock : public QObject {
    Q_OBJECT
private slots:
    void heldByAnotherProcessNamesIt() {
        // Declared before env and so destroyed after it: the variable is restored first, then the
        // folder is deleted.
        QTemporaryDir runtime;
        ScopedRuntimeDir env(runtime.path().toLocal8Bit());
        const std::string port = "3-1.4";
        QVERIFY(!portLockHolder(port));

        Holder other(port, "quelmar-d115-station");
        QVERIFY(other.taken());
        const PortLockAttempt second = takePortLock(port, "quelmar-d115-cli");
        QCOMPARE(second.state, PortLockState::Held);
        QVERIFY(!second.lock.held());
        QCOMPARE(second.holder.program, std::string("quelmar-d115-station"));
        QCOMPARE(second.holder.pid, static_cast<long>(other.pid()));
        // Asked after the failed attempt, so that attempt must have left the holder's record as it
        // was.
        const auto looked = portLockHolder(port);
        QVERIFY(looked);
        QCOMPARE(looked->pid, static_cast<long>(other.pid()));

        // Another port is nobody's.
        PortLockAttempt elsewhere = takePortLock("3-1.5", "quelmar-d115-cli");
        QCOMPARE(elsewhere.state, PortLockState::Taken);
    }

    void killedHolderFreesIt() {
        QTemporaryDir runtime;
        ScopedRuntimeDir env(runtime.path().toLocal8Bit());
        Holder other("1-2", "quelmar-d115");
        QVERIFY(other.taken());
        QCOMPARE(takePortLock("1-2", "quelmar-d115-cli").state, PortLockState::Held);
        other.kill();
        // Looked up with no wait after kill(), so the lock must already be gone when kill()
        // returns.
        QVERIFY(!portLockHolder("1-2"));
        PortLockAttempt after = takePortLock("1-2", "quelmar-d115-cli");
        QCOMPARE(after.state, PortLockState::Taken);
        QVERIFY(after.lock.held());
    }

    void releasedLockIsFreeForTheNext() {
        QTemporaryDir runtime;
        ScopedRuntimeDir env(runtime.path().toLocal8Bit());
        PortLockAttempt mine = takePortLock("2-1", "quelmar-d115-cli");
        QCOMPARE(mine.state, PortLockState::Taken);
        {
            // The inner scope ends this refused holder before the release below, so the second
            // Holder starts afresh.
            Holder other("2-1", "quelmar-d115");
            QVERIFY(!other.taken());
        }
        // Released while mine is still in scope: freeing the port must not depend on the attempt
        // being destroyed.
        mine.lock.release();
        Holder other("2-1", "quelmar-d115");
        QVERIFY(other.taken());
    }

    // The lock's file is named as the journal names the port's entry.
    void lockNames_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("usb port") << "1-2.3:1.0"
                                  << "/dev/hidraw0"
                                  << "1-2.3:1.0";
        QTest::newRow("path only") << ""
                                   << "/dev/hidraw0"
                                   << "unknown-_dev_hidraw0";
        QTest::newRow("climbing") << "../x"
                                  << ""
                                  << ".._x";
        QTest::newRow("nothing known") << ""
                                       << ""
                                       << "unknown-";
    }
    void lockNames() {
        QFETCH(QString, port);
        QFETCH(QString, path);
        QFETCH(QString, name);
        const PortKey key(port.toStdString(), path.toStdString());
        QCOMPARE(QString::fromStdString(key.fileName()), name);
        QCOMPARE(portFileName(key.fileName()), key.fileName());
    }

    void fallbackFolderWithoutRuntimeDir() {
        // A relative value does not count as a runtime folder, so the fallback named after the
        // effective user is expected, for example /tmp/quelmar-d115-1000 for user 1000.
        ScopedRuntimeDir env("relative/dir");
        std::string error;
        const std::string folder = portLockFolder(error);
        QCOMPARE(folder, "/tmp/quelmar-d115-" + std::to_string(::geteuid()));
        struct stat status {};
        // lstat looks at the entry itself, so a link standing there would not pass with the mode
        // of its target.
        QCOMPARE(::lstat(folder.c_str(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0700u);
    }

    void folderThatIsNotTheUsersOwnIsRefused() {
        QTemporaryDir runtime;
        ScopedRuntimeDir env(runtime.path().toLocal8Bit());
        // Must be the very path the lock code uses below the runtime folder; otherwise it would
        // make its own folder and the attempts would succeed.
        const QString folder = runtime.path() + "/quelmar-d115";
        QTemporaryDir elsewhere;
        QVERIFY(QFile::link(elsewhere.path(), folder));
        PortLockAttempt viaLink = takePortLock("1-1", "quelmar-d115-cli");
        QCOMPARE(viaLink.state, PortLockState::Unavailable);
        QVERIFY(QDir(elsewhere.path()).isEmpty());

        // Removes the link, not the folder it points to.
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().mkdir(folder));
        // mkdir is subject to the umask, chmod is not, so this surely opens the folder to
        // everyone. It belongs to the user, yet must be refused for its mode.
        QVERIFY(::chmod(folder.toLocal8Bit().constData(), 0777) == 0);
        QCOMPARE(takePortLock("1-1", "quelmar-d115-cli").state, PortLockState::Unavailable);
    }

    void plantedLinkIsNotFollowed() {
        QTemporaryDir runtime;
        ScopedRuntimeDir env(runtime.path().toLocal8Bit());
        std::string error;
        // Asking for the folder also creates it, which the link planted below needs.
        const QString folder = QString::fromStdString(portLockFolder(error));
        QVERIFY(!folder.isEmpty());
        const QString target = runtime.path() + "/target";
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("precious\n");
        file.close();
        QVERIFY(QFile::link(target, folder + "/1-1"));
        QCOMPARE(takePortLock("1-1", "quelmar-d115-cli").state, PortLockState::Unavailable);
        // Unchanged content shows that the refused attempt neither truncated the target nor wrote
        // its record through the link.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("precious\n"));
    }
};

QTEST_GUILESS_MAIN(TestPortLock)
#include "tst_port_lock.moc"
