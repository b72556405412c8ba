// The program itself, as a user starts it: its options, their errors and
// exit codes, and a traced run on the simulated controller.
#include "quelmar_config.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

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

// Wider than any run here needs: an update at the window's pacing takes
// about 15 s.
constexpr int kRunLimitMs = 120000;

QStringList traceLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// A trace line without its time stamp.
QString withoutTime(const QString& line) {
    return line.section(' ', 1);
}

// Whether a trace line without its time stamp sends this loader command.
bool isCommand(const QString& text, const char* command) {
    return text.startsWith("OUT ") && text.section(' ', 2, 6) == QLatin1String(command);
}

// The data reports after WRITE the trace holds so far.
int dataReportsSent(const QString& path) {
    int count = -1;
    for (const QString& line : traceLines(path)) {
        if (isCommand(withoutTime(line), "00 33 CC 55 02"))
            count = 0;
        else if (count >= 0 && withoutTime(line).startsWith("OUT "))
            ++count;
    }
    return count;
}

// The window program on the simulated loader, with a trace and with port
// locks and journal of its own, so several run side by side.
struct WindowRun {
    QTemporaryDir dir;
    QProcess process;
    QString trace = dir.filePath("t.log");

    explicit WindowRun(const QString& scenario) {
        QProcessEnvironment env = headless();
        env.insert("XDG_RUNTIME_DIR", dir.path());
        env.insert("XDG_STATE_HOME", dir.filePath("state"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(QUELMAR_BINARY), {"--simulate=" + scenario, "--trace", trace});
    }
    ~WindowRun() {
        if (process.state() != QProcess::NotRunning)
            finish(0);
    }
    // Sends a signal to the program and to nothing else: kill() with a pid of
    // 0 would signal the whole process group, ctest among it.
    bool signal(int number) {
        const qint64 pid = process.processId();
        return pid > 0 && process.state() == QProcess::Running &&
               ::kill(static_cast<pid_t>(pid), number) == 0;
    }
    bool finish(int limitMs = kRunLimitMs) {
        if (process.state() == QProcess::NotRunning || process.waitForFinished(limitMs))
            return true;
        process.kill();
        process.waitForFinished(10000);
        return false;
    }
    // Everything from the update's RESULT line on, without time stamps.
    QStringList fromResult() const {
        QStringList tail;
        for (const QString& line : traceLines(trace)) {
            if (!tail.isEmpty() || withoutTime(line).startsWith("RESULT "))
                tail << withoutTime(line);
        }
        return tail;
    }
};

bool waitForData(WindowRun& run, int reports) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kRunLimitMs && run.process.state() == QProcess::Running) {
        if (dataReportsSent(run.trace) >= reports)
            return true;
        QTest::qWait(50);
    }
    return false;
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void options_data();
    void options();
    void optionsNeedNoDisplay_data();
    void optionsNeedNoDisplay();
    void tracesTheSimulatedController();
    void stopSignalLetsTheUpdateEnd();
    void stopSignalWithNoUpdateEndsAtOnce_data();
    void stopSignalWithNoUpdateEndsAtOnce();
    void secondInterruptEndsAtOnce();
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

// A logout or a shutdown (SIGTERM, SIGHUP) or Ctrl-C in the terminal that
// started the window, in the middle of the data reports: the update goes on
// to its verdict, RESET follows the passed verify, and the program ends with
// no box left open. Also with the "ISP OK" box open and nobody to answer it,
// as at a logout from a desk left alone. The runs go side by side: each
// takes the window's own pacing.
void TestProgram::stopSignalLetsTheUpdateEnd() {
    struct Case {
        int signal;
        const char* name;
        bool atVerdictBox; // else in the middle of the data reports
    };
    const std::vector<Case> cases = {{SIGTERM, "SIGTERM", false},
                                     {SIGHUP, "SIGHUP", false},
                                     {SIGINT, "SIGINT", false},
                                     {SIGTERM, "SIGTERM at the verdict box", true}};
    std::vector<std::unique_ptr<WindowRun>> runs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        runs.push_back(std::make_unique<WindowRun>("loader"));
        QVERIFY(runs.back()->dir.isValid());
        QVERIFY(runs.back()->process.waitForStarted(30000));
    }
    // The box cases last: their verdict comes after the others' data.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        WindowRun& run = *runs[i];
        if (cases[i].atVerdictBox) {
            QTRY_VERIFY_WITH_TIMEOUT(!run.fromResult().isEmpty(), kRunLimitMs);
            QTest::qWait(500); // the box is open, and nothing more goes out
            QCOMPARE(run.fromResult().size(), 1);
        } else {
            QVERIFY2(waitForData(run, 20), cases[i].name);
        }
        QVERIFY(run.signal(cases[i].signal));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        WindowRun& run = *runs[i];
        const char* name = cases[i].name;
        QVERIFY2(run.finish(), name);
        const QString err = QString::fromLocal8Bit(run.process.readAllStandardError());
        QVERIFY2(run.process.exitStatus() == QProcess::NormalExit, qPrintable(name + err));
        QCOMPARE(run.process.exitCode(), 0);
        const QStringList tail = run.fromResult();
        QVERIFY2(tail.size() >= 2, qPrintable(name + traceLines(run.trace).mid(-5).join('\n')));
        QCOMPARE(tail[0], QString("RESULT 3A52:B115 ok"));
        QVERIFY2(isCommand(tail[1], "00 33 CC 55 04"), qPrintable(name + tail.join('\n')));
        QVERIFY2(err.contains("the running update goes on to its end"), qPrintable(name + err));
        // Its box was shown before the signal; the others' verdicts go to stderr.
        if (!cases[i].atVerdictBox)
            QVERIFY2(err.contains("quelmar-d115: ISP OK"), qPrintable(name + err));
    }
}

// With no update running the program ends at once, as its window closed.
void TestProgram::stopSignalWithNoUpdateEndsAtOnce_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void TestProgram::stopSignalWithNoUpdateEndsAtOnce() {
    QFETCH(int, signal);
    WindowRun run("normal");
    QVERIFY(run.process.waitForStarted(30000));
    // The controller claimed and its version asked: the window is up.
    QTRY_VERIFY_WITH_TIMEOUT(traceLines(run.trace).join('\n').contains(" STR "), 30000);
    QVERIFY(run.signal(signal));
    QVERIFY(run.finish(30000));
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process.exitCode(), 0);
    QVERIFY(run.fromResult().isEmpty());
}

// Ctrl-C twice is a person who means now: the second ends the program at
// once, the controller left in its loader for the next run.
void TestProgram::secondInterruptEndsAtOnce() {
    WindowRun run("loader");
    QVERIFY(run.process.waitForStarted(30000));
    QVERIFY(waitForData(run, 20));
    QVERIFY(run.signal(SIGINT));
    QTest::qWait(300);
    QVERIFY(run.signal(SIGINT));
    QVERIFY(run.finish(30000));
    const QString err = QString::fromLocal8Bit(run.process.readAllStandardError());
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process.exitCode(), 130);
    QVERIFY2(err.contains("Stopped at once: the controller stays in its loader"), qPrintable(err));
    QVERIFY(run.fromResult().isEmpty());
}

// This process opens no window itself, so it needs no graphical application object.
QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
