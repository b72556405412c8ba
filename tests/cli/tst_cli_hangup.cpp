// quelmar-d115-cli when its terminal goes away: a hang-up (SIGHUP, once from
// the terminal and once more from the shell) and a reader of stdout that
// stops reading (`| head`) never cut an update short. The running update
// goes on to its end, which the trace records, and the exit code says how the
// run ended.
#include "cli_run.h"
#include "cli_signal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace quelmar::testing;

namespace {

bool waitForOutput(QProcess& process, QString& seen, const QRegularExpression& pattern) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kRunLimitMs) {
        seen += QString::fromUtf8(process.readAllStandardOutput());
        if (pattern.match(seen).hasMatch())
            return true;
        if (process.state() != QProcess::Running)
            return false;
        process.waitForReadyRead(200);
    }
    return false;
}

// The trace's RESULT line of the update, or an empty string.
QString traceResult(const QString& tracePath) {
    for (const QString& line : readLines(tracePath)) {
        if (line.contains(QStringLiteral(" RESULT ")))
            return withoutTime(line);
    }
    return {};
}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestCliHangup : public QObject {
    Q_OBJECT
private slots:
    void hangUpFinishesTheRunningUpdate_data();
    void hangUpFinishesTheRunningUpdate();
    void hangUpBetweenUpdatesEndsAtOnce();
    void closedStdoutStopsOnlyTheOutput_data();
    void closedStdoutStopsOnlyTheOutput();
};

void TestCliHangup::hangUpFinishesTheRunningUpdate_data() {
    QTest::addColumn<QString>("phase");
    QTest::addColumn<int>("hangUps");
    // A closed terminal sends SIGHUP to the foreground job and the shell
    // sends its own as it exits: the second must not stop the update either.
    QTest::newRow("restart into the loader, once") << "restart" << 1;
    QTest::newRow("write, once") << "write" << 1;
    QTest::newRow("write, terminal and shell") << "write" << 2;
    QTest::newRow("verify, terminal and shell") << "verify" << 2;
}

void TestCliHangup::hangUpFinishesTheRunningUpdate() {
    QFETCH(QString, phase);
    QFETCH(int, hangUps);
    QTemporaryDir dir;
    const QString trace = dir.filePath("t.log");
    QProcess process;
    startCli(process, {"update", "--simulate=normal,speed=2", "--json", "--trace", trace});
    QVERIFY(process.waitForStarted(30000));
    QString seen;
    QVERIFY2(waitForOutput(process, seen,
                           QRegularExpression(QRegularExpression::escape(
                               QStringLiteral("\"phase\":\"%1\"").arg(phase)))),
             qPrintable(seen));
    for (int i = 0; i < hangUps; ++i)
        QVERIFY(signalCli(process, SIGHUP));
    CliRun run = finishCli(process);
    run.out.prepend(seen);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 130);
    QCOMPARE(traceResult(trace), QString("RESULT 3A52:B115 ok"));
    QVERIFY2(run.out.contains("\"event\":\"result\""), qPrintable(run.out));
    QVERIFY2(run.out.contains("\"new_version\":\"2.07\""), qPrintable(run.out));
}

void TestCliHangup::hangUpBetweenUpdatesEndsAtOnce() {
    QProcess process;
    startCli(process, {"update", "--simulate=absent", "--wait"});
    QVERIFY(process.waitForStarted(30000));
    QString seen;
    QVERIFY(waitForOutput(process, seen, QRegularExpression("Waiting for a controller")));
    QVERIFY(signalCli(process, SIGHUP));
    const CliRun run = finishCli(process, 30000);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 130);
}

void TestCliHangup::closedStdoutStopsOnlyTheOutput_data() {
    QTest::addColumn<QStringList>("style");
    QTest::newRow("plain lines") << QStringList{};
    QTest::newRow("json") << QStringList{"--json"};
}

// `| head -n 2` reads two lines and exits; everything after them is written
// into a pipe nobody reads.
void TestCliHangup::closedStdoutStopsOnlyTheOutput() {
    QFETCH(QStringList, style);
    QTemporaryDir dir;
    const QString trace = dir.filePath("t.log");
    const QString code = dir.filePath("code");
    const QString err = dir.filePath("err");
    QProcess shell;
    shell.setProcessEnvironment(noDisplay());
    const QString script =
        QStringLiteral("{ \"$0\" \"$@\" 2>'%1'; echo $? >'%2'; } | head -n 2").arg(err, code);
    shell.start("/bin/sh", QStringList{"-c", script, QStringLiteral(QUELMAR_CLI_BINARY), "update",
                                       "--simulate=normal,speed=5", "--trace", trace} +
                               style);
    QVERIFY(shell.waitForStarted(30000));
    QVERIFY(shell.waitForFinished(kRunLimitMs));
    QCOMPARE(lines(QString::fromUtf8(shell.readAllStandardOutput())).size(), 2);
    QCOMPARE(readText(code).trimmed(), QString("0"));
    QCOMPARE(traceResult(trace), QString("RESULT 3A52:B115 ok"));
    QVERIFY2(readText(err).isEmpty(), qPrintable(readText(err)));
}

QTEST_GUILESS_MAIN(TestCliHangup)
#include "tst_cli_hangup.moc"
