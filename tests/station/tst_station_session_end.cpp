// The station at a logout or a shutdown: SIGTERM or SIGHUP, sent to the
// process for real, while units run stops the line, lets every running
// update go to its end and then closes the window, asking nothing; with none
// running the window closes at once.
#include "station_rig.h"

#include "station/session_end.h"

#include <QPushButton>

#include <csignal>
#include <unistd.h>

using namespace quelmar;
using namespace quelmar::station;
using quelmar::testing::kUpdateLimitMs;
using quelmar::testing::StationRig;

// Window and signal share the test's own process, so the window can act on a signal only while a
// QTRY wait runs the event loop.
class TestStationSessionEnd : public QObject {
    Q_OBJECT
private slots:
    void signalWhileUnitsRunWaitsForThem_data();
    void signalWhileUnitsRunWaitsForThem();
    void signalWithNothingRunningClosesAtOnce();
};

void TestStationSessionEnd::signalWhileUnitsRunWaitsForThem_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("line");
    QTest::newRow("SIGTERM, line started") << SIGTERM << true;
    QTest::newRow("SIGTERM, update all now") << SIGTERM << false;
    QTest::newRow("SIGHUP, line started") << SIGHUP << true;
    QTest::newRow("SIGHUP twice, update all now") << SIGHUP << false;
}

void TestStationSessionEnd::signalWhileUnitsRunWaitsForThem() {
    QFETCH(int, signal);
    QFETCH(bool, line);
    StationRig rig("normal,count=2");
    StationWindow& window = *rig.window;
    int asked = 0;
    // A question would be counted, and the answer false would keep the window open, so the wait
    // for it to close would fail as well.
    window.closeQuestionHook = [&](int) {
        ++asked;
        return false;
    };
    // Has to exist before a signal is sent: the default action of SIGTERM and SIGHUP would end
    // this process, test and all.
    const SessionEnd sessionEnd([&window] { window.closeWhenDone(); });
    window.show();
    QTest::mouseClick(line ? window.startButton : window.updateAllButton, Qt::LeftButton);
    // With both units running and the first already writing, the signal arrives in the middle of
    // an update.
    QTRY_VERIFY_WITH_TIMEOUT(window.model().running() == 2 &&
                                 window.model().tiles()[0].phase == "write",
                             kUpdateLimitMs);

    ::kill(::getpid(), signal);
    // Both update-all rows send the signal again: a second one must neither cut the updates short
    // nor bring up the question.
    if (!line)
        ::kill(::getpid(), signal);
    QTRY_VERIFY_WITH_TIMEOUT(window.line().state() == LineControl::State::Stopping, kUpdateLimitMs);
    QVERIFY(window.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kUpdateLimitMs);
    QCOMPARE(asked, 0);
    QCOMPARE(window.model().log().size(), std::size_t(2));
    for (const auto& entry : window.model().log())
        QCOMPARE(entry.result.outcome, update::Outcome::Ok);
    // The log holds the station's view; the simulator confirms that each controller has left the
    // loader.
    QCOMPARE(rig.sim->mode(0), sim::Mode::Normal);
    QCOMPARE(rig.sim->mode(1), sim::Mode::Normal);
}

// The line is started but no controller is plugged in, so a running line by itself must not hold
// the window open.
void TestStationSessionEnd::signalWithNothingRunningClosesAtOnce() {
    StationRig rig("absent");
    StationWindow& window = *rig.window;
    const SessionEnd sessionEnd([&window] { window.closeWhenDone(); });
    window.show();
    QTest::mouseClick(window.startButton, Qt::LeftButton);
    ::kill(::getpid(), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kUpdateLimitMs);
}

QTEST_MAIN(TestStationSessionEnd)
#include "tst_station_session_end.moc"
