// What the station says of a controller it could not open: pulled out is
// not a matter of access rights, and the advice about udev rules fits the
// rules found and how the station was installed.
#include "station/station_words.h"

#include <QTest>

using namespace quelmar;
using devicelink::UdevRules;
using update::Outcome;
using update::PhaseResult;
using update::Problem;
using update::UnitResult;

Q_DECLARE_METATYPE(UdevRules::State)
Q_DECLARE_METATYPE(Problem)

namespace {

UnitResult notOpened(Problem problem) {
    UnitResult r;
    r.port = "0-3";
    r.outcome = Outcome::NoAccess;
    r.cause = PhaseResult::failed(update::Phase::Restart, problem);
    return r;
}

} // namespace

class TestStationNoAccess : public QObject {
    Q_OBJECT
private slots:
    void theAdviceFitsTheFacts_data();
    void theAdviceFitsTheFacts();
};

void TestStationNoAccess::theAdviceFitsTheFacts_data() {
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<UdevRules::State>("rules");
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("log");
    const QString file = "/usr/lib/udev/rules.d/60-quelmar-d115.rules";
    QTest::newRow("pulled out, rules in place")
        << Problem::GoneBeforeOpen << UdevRules::State::InPlace
        << "Pulled out before it could be opened: put it back into port 0-3"
        << "Unplugged before it could be opened";
    QTest::newRow("pulled out, no rules")
        << Problem::GoneBeforeOpen << UdevRules::State::NotInstalled
        << "Pulled out before it could be opened: put it back into port 0-3"
        << "Unplugged before it could be opened";
    QTest::newRow("rules in place")
        << Problem::CannotOpen << UdevRules::State::InPlace
        << "Cannot be opened: unplug it and put it back into port 0-3; if it stays so, call a "
           "technician"
        << "Cannot be opened, though the udev rules are in place (" + file +
               "): re-plug it; a session without a local seat needs the group rule "
               "(docs/building.md, remote and kiosk sessions)";
    QTest::newRow("package, rules deleted")
        << Problem::CannotOpen << UdevRules::State::PackageMissing
        << "Cannot be opened: this computer lacks the udev rules; call a technician"
        << "Cannot be opened: the package's udev rules are missing; put them back (sudo apt "
           "install --reinstall quelmar-d115), then re-plug it";
    QTest::newRow("source build")
        << Problem::CannotOpen << UdevRules::State::NotInstalled
        << "Cannot be opened: this computer lacks the udev rules; call a technician"
        << "Cannot be opened: the udev rules are not installed; in the source folder run sudo "
           "cmake --install build && sudo udevadm control --reload-rules && sudo udevadm "
           "trigger, then re-plug it";
}

void TestStationNoAccess::theAdviceFitsTheFacts() {
    QFETCH(Problem, problem);
    QFETCH(UdevRules::State, rules);
    QFETCH(QString, tile);
    QFETCH(QString, log);
    const UdevRules found{rules, rules == UdevRules::State::InPlace
                                     ? "/usr/lib/udev/rules.d/60-quelmar-d115.rules"
                                     : ""};
    const UnitResult r = notOpened(problem);
    QCOMPARE(station::nextStepText(r, found), tile);
    QCOMPARE(station::noAccessText(r, found), log);
}

QTEST_GUILESS_MAIN(TestStationNoAccess)
#include "tst_station_no_access.moc"
