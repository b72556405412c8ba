// The program itself, as a user starts it: its options, their errors and
// exit codes, and a traced run on the simulated controller.
#include "quelmar_config.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What is left of a program once it has ended. exitCode has no meaning for a program that was
// killed, so the tests check finished first.
struct Run {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Works on a copy of the environment, so the test's own stays as it is. The offscreen platform
// lets the program open its window without a display.
QProcessEnvironment headless() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// Blocks until the program ends, at most 60 seconds. QProcess gathers both output streams during
// the wait, so a long text cannot stall the program on a full pipe.
Run runProgram(const QStringList& args, const QProcessEnvironment& env = headless()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUELMAR_BINARY), args);
    Run run;
    run.finished = process.waitForFinished(60000);
    if (!run.finished) {
        // A hung program is killed and waited for again, so that it is gone before its output is
        // read and the QProcess is destroyed.
        process.kill();
        process.waitForFinished(10000);
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Pads to four digits in upper case, as the trace patterns expect: 0x4F becomes 004F. A longer
// number is not cut.
QString hex4(int value) {
    return QString::number(value, 16).toUpper().rightJustified(4, '0');
}

} // namespace

// Starts the built program as a separate process and judges it from outside, by exit code, output
// and trace file.
class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void options_data();
    void options();
    void optionsNeedNoDisplay_data();
    void optionsNeedNoDisplay();
    void tracesTheSimulatedController();
};

// An empty part matches any output, since every string contains the empty one. Such a column is
// therefore not checked; it does not demand silence.
void TestProgram::options_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutPart");
    QTest::addColumn<QString>("stderrPart");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "--simulate[=SCENARIO]"
                          << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "quelmar-d115 "
                             << "";
    QTest::newRow("unknown scenario") << QStringList{"--simulate=bogus"} << 2 << ""
                                      << "known scenarios: absent, normal, loader";
    // The directory does not exist, so opening the file fails whatever rights the user has.
    QTest::newRow("trace file that cannot be written")
        << QStringList{"--simulate=absent", "--trace", "/nonexistent-dir/t.log"} << 2 << ""
        << "/nonexistent-dir/t.log";
    QTest::newRow("stray argument") << QStringList{"normal"} << 2 << ""
                                    << "Unexpected argument";
}

void TestProgram::options() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutPart);
    QFETCH(QString, stderrPart);
    const Run run = runProgram(args);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.contains(stdoutPart), qPrintable(run.out));
    QVERIFY2(run.err.contains(stderrPart), qPrintable(run.err));
}

// No window system at all: no platform chosen, no X or Wayland display.
// Options that end the program before its window must still work.
void TestProgram::optionsNeedNoDisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutPart");
    QTest::addColumn<QString>("stderrPart");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "--trace <FILE>"
                          << "";
    QTest::newRow("help names the program")
        << QStringList{"-h"} << 0 << "Usage: " QUELMAR_BINARY << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "quelmar-d115 " QUELMAR_VERSION
                             << "";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                    << "quelmar-d115: Unknown option 'bogus'";
    QTest::newRow("unknown scenario") << QStringList{"--simulate=bogus"} << 2 << ""
                                      << "Unknown scenario";
    QTest::newRow("trace file that cannot be written")
        << QStringList{"--trace", "/nonexistent-dir/t.log"} << 2 << ""
        << "cannot write the trace";
}

void TestProgram::optionsNeedNoDisplay() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutPart);
    QFETCH(QString, stderrPart);
    // Starts from the plain environment and not from headless(), whose offscreen setting would
    // hide a need for a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    const Run run = runProgram(args, env);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.contains(stdoutPart), qPrintable(run.out));
    QVERIFY2(run.err.contains(stderrPart), qPrintable(run.err));
    // Qt names the platform plugin when it cannot start a graphical application. Finding those
    // words would mean the options were handled too late.
    QVERIFY2(!run.err.contains("platform plugin"), qPrintable(run.err));
}

// The window claims the simulated controller and the trace shows it: the
// claim and the version string request, in the trace's line format.
void TestProgram::tracesTheSimulatedController() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tracePath = dir.filePath("t.log");
    QProcess process;
    process.setProcessEnvironment(headless());
    process.start(QStringLiteral(QUELMAR_BINARY), {"--simulate", "--trace", tracePath});
    QVERIFY(process.waitForStarted(30000));

    const QString vid = hex4(quelmar::config::kDefaultNormalVid);
    // With the multiline option, ^ and $ match at each line, so one search covers the whole trace.
    const QRegularExpression claim("^\\d+ CLAIM " + vid + ":[0-9A-F]{4}$",
                                   QRegularExpression::MultilineOption);
    const QRegularExpression version("^\\d+ STR " + vid + ":[0-9A-F]{4} 200 \".{14,}\"$",
                                     QRegularExpression::MultilineOption);
    // Reads the file afresh at every call. Until the program has created it the result is empty,
    // which matches nothing, and the polling goes on.
    auto traced = [&] {
        QFile file(tracePath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(version.match(traced()).hasMatch(), 30000);
    // Not polled: by the time the version request is in the trace, the claim must be there too.
    QVERIFY2(claim.match(traced()).hasMatch(), qPrintable(traced()));
    // The lines were found while the program still ran, so the trace cannot depend on a normal
    // exit to reach the file.
    QCOMPARE(process.state(), QProcess::Running);

    // Asks the program to close and kills it after 30 seconds, so it no longer runs when the
    // temporary directory is removed.
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}

// This process opens no window itself, so it needs no graphical application object.
QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
