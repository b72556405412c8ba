// quelmar-d115-cli holds off sleep and shutdown while it updates: against a
// logind mock on a private system bus, the lock is taken with
// "sleep:shutdown" and a reason that names the ports, and let go when the
// last unit ends, while the program still runs. With no logind on the bus
// the update goes on and says so once.
#include "cli_run.h"
#include "cli_signal.h"
#include "support/logind_mock.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>

using namespace quelmar::testing;

class TestCliSleepLock : public QObject {
    Q_OBJECT
private slots:
    void lockNamesTheUnitsWhileTheyRun();
    void lockGoesWithTheLastUnit();
    void noLogindIsSaidOnce_data();
    void noLogindIsSaidOnce();
};

// Two units at once: the lock names both ports while both run.
void TestCliSleepLock::lockNamesTheUnitsWhileTheyRun() {
    LogindMock logind;
    const QString error = logind.start(true);
    if (!error.isEmpty())
        QFAIL(qPrintable(error));
    QProcess process;
    process.setProcessEnvironment(logind.environment(noDisplay()));
    process.start(QStringLiteral(QUELMAR_CLI_BINARY),
                  {"update", "--all", "--simulate=normal,count=2,speed=2"});
    QVERIFY(process.waitForStarted(30000));
    std::vector<Inhibitor> seen;
    QElapsedTimer timer;
    timer.start();
    while (process.state() == QProcess::Running && timer.elapsed() < kRunLimitMs) {
        for (const Inhibitor& i : logind.inhibitors())
            seen.push_back(i);
        process.waitForFinished(50);
    }
    const CliRun run = finishCli(process);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.out.contains("sleep is not held off"), qPrintable(run.out));
    QVERIFY(!seen.empty());
    bool both = false;
    for (const Inhibitor& i : seen) {
        QCOMPARE(i.what, QString("sleep:shutdown"));
        QCOMPARE(i.who, QString("quelmar-d115-cli"));
        QCOMPARE(i.mode, QString("block"));
        QVERIFY2(i.why.startsWith("Updating the controller firmware at USB port"),
                 qPrintable(i.why));
        both = both || i.why.endsWith("ports 0-1, 0-2");
    }
    QVERIFY(both);
    // Nothing is left behind once the program has ended.
    QTRY_VERIFY_WITH_TIMEOUT(logind.inhibitors().empty(), 10000);
}

// With --loop the program goes on waiting after the unit's result: the lock
// must be gone by then, not only at the program's end.
void TestCliSleepLock::lockGoesWithTheLastUnit() {
    LogindMock logind;
    const QString error = logind.start(true);
    if (!error.isEmpty())
        QFAIL(qPrintable(error));
    QProcess process;
    process.setProcessEnvironment(logind.environment(noDisplay()));
    process.start(QStringLiteral(QUELMAR_CLI_BINARY),
                  {"update", "--loop", "--simulate=normal,speed=2"});
    QVERIFY(process.waitForStarted(30000));
    QString out;
    bool lockedWhileUpdating = false;
    QElapsedTimer timer;
    timer.start();
    while (!out.contains(" ok ") && process.state() == QProcess::Running &&
           timer.elapsed() < kRunLimitMs) {
        const auto locks = logind.inhibitors();
        lockedWhileUpdating =
            lockedWhileUpdating || (locks.size() == 1 && locks.front().why.endsWith("port 0-1"));
        process.waitForReadyRead(50);
        out += QString::fromUtf8(process.readAllStandardOutput());
    }
    QVERIFY2(out.contains("0-1 2.05 -> 2.07 ok"), qPrintable(out));
    QVERIFY(lockedWhileUpdating);
    QTRY_VERIFY_WITH_TIMEOUT(logind.inhibitors().empty(), 10000);
    QCOMPARE(process.state(), QProcess::Running);
    QVERIFY(signalCli(process, SIGINT));
    const CliRun run = finishCli(process, 30000);
    QCOMPARE(run.exitCode, 130);
}

void TestCliSleepLock::noLogindIsSaidOnce_data() {
    QTest::addColumn<bool>("busThere");
    QTest::newRow("a bus without logind") << true;
    QTest::newRow("no system bus") << false;
}

// Two units, so the lock is asked for more than once; it is said once.
void TestCliSleepLock::noLogindIsSaidOnce() {
    QFETCH(bool, busThere);
    LogindMock bus;
    QProcessEnvironment env = noDisplay();
    if (busThere) {
        const QString error = bus.start(false);
        if (!error.isEmpty())
            QFAIL(qPrintable(error));
        env = bus.environment(env);
    } else {
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quelmar-test-bus");
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUELMAR_CLI_BINARY),
                  {"update", "--all", "--simulate=normal,count=2,speed=10"});
    QVERIFY(process.waitForStarted(30000));
    const CliRun run = finishCli(process);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.count("sleep is not held off: "), 1);
    // The line says why: the bus's own words, or that there is no bus.
    const qsizetype at = run.out.indexOf("sleep is not held off: ") + 23;
    QVERIFY2(at < run.out.size() && run.out[at] != '\n', qPrintable(run.out));
    QCOMPARE(run.out.count(" ok "), 2);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestCliSleepLock)
#include "tst_cli_sleep_lock.moc"
