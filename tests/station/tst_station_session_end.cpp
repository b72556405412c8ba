// The station at a logout or a shutdown (SIGTERM, SIGHUP) or Ctrl-C in its
// terminal (SIGINT), sent to the process for real: while units run the line
// stops, every running update goes to its end (its RESULT, then RESET) and
// then the window closes, asking nothing; with none running the window
// closes at once. A second Ctrl-C ends the process at once.
#include "station_rig.h"

#include "station/session_end.h"
#include "support/trace_file.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace quelmar;
using namespace quelmar::station;
using quelmar::testing::kUpdateLimitMs;
using quelmar::testing::StationRig;
using quelmar::testing::TraceFile;

namespace {

const char* const kChildOption = "--child";

// A trace line without its time stamp.
QString withoutTime(const QString& line) {
    return line.section(' ', 1);
}

// Each port's lines from its last RESULT on: RESULT ok, then RESET.
QStringList portsNotEndedWithResultAndReset(const QStringList& trace, const QStringList& ports) {
    QStringList wrong;
    for (const QString& port : ports) {
        const QString device = "3A52:B115@" + port;
        QStringList tail;
        for (const QString& line : trace) {
            const QString text = withoutTime(line);
            if (text.startsWith("RESULT " + device + ' '))
                tail = {text};
            else if (!tail.isEmpty() && text.startsWith("OUT " + device + ' '))
                tail << text;
        }
        const bool ended = tail.size() >= 2 && tail[0] == "RESULT " + device + " ok" &&
                           tail[1].section(' ', 2, 6) == "00 33 CC 55 04";
        if (!ended)
            wrong << port + ": " + tail.mid(0, 2).join(" / ");
    }
    return wrong;
}

// The station with two units in their write, then told to stop by the
// parent with two Ctrl-Cs.
int runChild() {
    StationRig rig("normal,count=2");
    StationWindow& window = *rig.window;
    const SessionEnd sessionEnd(window);
    window.show();
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    if (!QTest::qWaitFor(
            [&] {
                return window.model().running() == 2 && window.model().tiles()[0].phase == "write";
            },
            kUpdateLimitMs))
        return 3;
    std::printf("writing\n");
    std::fflush(stdout);
    QApplication::exec();
    return 0;
}

} // namespace

class TestStationSessionEnd : public QObject {
    Q_OBJECT
private slots:
    void signalWhileUnitsRunWaitsForThem_data();
    void signalWhileUnitsRunWaitsForThem();
    void signalWithNothingRunningClosesAtOnce();
    void secondInterruptEndsAtOnce();
};

void TestStationSessionEnd::signalWhileUnitsRunWaitsForThem_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("line");
    QTest::newRow("SIGTERM, line started") << SIGTERM << true;
    QTest::newRow("SIGTERM, update all now") << SIGTERM << false;
    QTest::newRow("SIGHUP, line started") << SIGHUP << true;
    QTest::newRow("SIGHUP twice, update all now") << SIGHUP << false;
    QTest::newRow("SIGINT, line started") << SIGINT << true;
    QTest::newRow("SIGINT, update all now") << SIGINT << false;
}

void TestStationSessionEnd::signalWhileUnitsRunWaitsForThem() {
    QFETCH(int, signal);
    QFETCH(bool, line);
    const TraceFile trace;
    QVERIFY(trace.opened);
    StationRig rig("normal,count=2");
    StationWindow& window = *rig.window;
    int asked = 0;
    window.closeQuestionHook = [&](int) {
        ++asked;
        return false;
    };
    const SessionEnd sessionEnd(window);
    window.show();
    QTest::mouseClick(line ? window.startButton : window.updateAllButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.model().running() == 2 &&
                                 window.model().tiles()[0].phase == "write",
                             kUpdateLimitMs);

    ::kill(::getpid(), signal);
    // A hang-up and a logout never force: a terminal and its shell, or a
    // session manager, may send theirs twice.
    if (!line && signal != SIGINT)
        ::kill(::getpid(), signal);
    QTRY_VERIFY_WITH_TIMEOUT(window.line().state() == LineControl::State::Stopping, kUpdateLimitMs);
    QVERIFY(window.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kUpdateLimitMs);
    QCOMPARE(asked, 0);
    QCOMPARE(window.model().log().size(), std::size_t(2));
    for (const auto& entry : window.model().log())
        QCOMPARE(entry.result.outcome, update::Outcome::Ok);
    QCOMPARE(rig.sim->mode(0), sim::Mode::Normal);
    QCOMPARE(rig.sim->mode(1), sim::Mode::Normal);
    const QStringList wrong = portsNotEndedWithResultAndReset(trace.lines(), {"0-1", "0-2"});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

void TestStationSessionEnd::signalWithNothingRunningClosesAtOnce() {
    StationRig rig("absent");
    StationWindow& window = *rig.window;
    const SessionEnd sessionEnd(window);
    window.show();
    QTest::mouseClick(window.startButton, Qt::LeftButton);
    ::kill(::getpid(), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kUpdateLimitMs);
}

// Ctrl-C twice is a person at the terminal who means now: the station ends
// at once, its units left in their loaders for the next run.
void TestStationSessionEnd::secondInterruptEndsAtOnce() {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {kChildOption});
    QVERIFY(child.waitForStarted(30000));
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput()).contains("writing") ||
                                 child.state() != QProcess::Running,
                             kUpdateLimitMs);
    QCOMPARE(child.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(child.processId()), SIGINT);
    QTest::qWait(200);
    ::kill(static_cast<pid_t>(child.processId()), SIGINT);
    const bool finished = child.waitForFinished(30000);
    if (!finished) {
        child.kill();
        child.waitForFinished(10000);
    }
    QVERIFY2(finished, "a second Ctrl-C did not end the station");
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 130);
    QVERIFY2(err.contains("Stopped at once"), qPrintable(err));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], kChildOption) == 0)
        return runChild();
    TestStationSessionEnd test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_station_session_end.moc"
