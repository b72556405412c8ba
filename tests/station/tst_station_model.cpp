// The station's model fed the gang's observer calls directly: tiles per port
// in port order that keep their place across a restart, results kept until
// the next controller and the tally (the exported log: tst_station_export).
#include "station/station_model.h"
#include "station/station_words.h"
#include "support/state_home.h"
#include "update/keep_block_journal.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace quelmar::station;
using quelmar::update::Phase;
using quelmar::update::PhaseResult;
using quelmar::update::Problem;

namespace {

// Makes the result a unit on `port` ends with. Only Ok gets a new version and only Failed gets a
// cause, so a test that needs another mix sets the fields afterwards.
UnitResult resultOf(const std::string& port, Outcome outcome) {
    UnitResult r;
    r.port = port;
    r.oldVersion = QStringLiteral("2.05");
    r.newVersion = outcome == Outcome::Ok ? QStringLiteral("2.07") : QString();
    r.outcome = outcome;
    // The export tests expect 15.0 from this 15.04, so a writer that passed the seconds through
    // without rounding to one decimal would fail them.
    r.seconds = 15.04;
    if (outcome == Outcome::Failed) {
        r.cause = PhaseResult::failed(Phase::Verify, Problem::Mismatch, 117, 0x2345);
    }
    return r;
}

// One controller's whole update as the gang reports it, restart included.
void playUpdate(StationModel& model, const std::string& port, Outcome outcome) {
    model.unitPlugged(port, UnitMode::Normal, QStringLiteral("3A51:B115"));
    model.unitClaimed(port, UnitMode::Normal, QStringLiteral("3A51:B115"), QStringLiteral("2.05"));
    model.unitPhase(port, Phase::Restart);
    // The same port returns with the loader's identity and no version. The model has to match it
    // by port and keep the 2.05 from the first claim, which the tile order test checks after the
    // whole sequence.
    model.unitClaimed(port, UnitMode::Loader, QStringLiteral("3A52:B115"), {});
    model.unitPhase(port, Phase::Write);
    model.unitProgress(port, 0.5, 7.0);
    if (outcome == Outcome::Ok)
        model.unitCameBack(port, QStringLiteral("2.07"));
    model.unitResult(resultOf(port, outcome));
}

// Lists the ports in the model's own tile order, duplicates included, so one comparison checks the
// order and that no port has two tiles.
std::vector<std::string> portsOf(const StationModel& model) {
    std::vector<std::string> ports;
    for (const Tile& tile : model.tiles())
        ports.push_back(tile.port);
    return ports;
}

} // namespace

class TestStationModel : public QObject {
    Q_OBJECT
private slots:
    void portsCompareTheirNumbersAsNumbers_data();
    void portsCompareTheirNumbersAsNumbers();
    void tilesStandInPortOrderAndKeepTheirPlaceAcrossTheRestart();
    void aTileKeepsItsResultUntilTheNextControllerIsPlugged();
    void tallyCountsEachResultAndTheRate();
    void runningCountsUnitsBetweenPlugAndResult();
    void copiesWaitingFollowTheJournalFolder();
};

void TestStationModel::portsCompareTheirNumbersAsNumbers_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("before");
    // Compared as text, 0-10 would come first, because the character 1 sorts before 2.
    QTest::newRow("2 before 10") << "0-2"
                                 << "0-10" << true;
    QTest::newRow("10 after 2") << "0-10"
                                << "0-2" << false;
    // The number before the dash decides first: 2 is less than 10, although port 9 is greater than
    // port 1.
    QTest::newRow("bus first") << "2-9"
                               << "10-1" << true;
    QTest::newRow("hub chain longer") << "1-2"
                                      << "1-2.3" << true;
    QTest::newRow("hub ports") << "1-2.10"
                               << "1-2.9" << false;
    // Equal ports are not before each other; a sort or binary search with this order relies on
    // that.
    QTest::newRow("equal") << "1-2.3"
                           << "1-2.3" << false;
    QTest::newRow("leading zero") << "1-02"
                                  << "1-3" << true;
    QTest::newRow("path without port") << "/dev/a"
                                       << "/dev/b" << true;
}

void TestStationModel::portsCompareTheirNumbersAsNumbers() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, before);
    QCOMPARE(portBefore(a.toStdString(), b.toStdString()), before);
}

// The ports arrive as 0-10, 0-2, 0-9, which is also their order as text, so the expected 0-2, 0-9,
// 0-10 can come only from comparing numbers.
void TestStationModel::tilesStandInPortOrderAndKeepTheirPlaceAcrossTheRestart() {
    StationModel model;
    QSignalSpy added(&model, &StationModel::tileAdded);
    playUpdate(model, "0-10", Outcome::Ok);
    playUpdate(model, "0-2", Outcome::Ok);
    playUpdate(model, "0-9", Outcome::Ok);
    // One tile per port, however many identities and events each went through.
    QCOMPARE(portsOf(model), (std::vector<std::string>{"0-2", "0-9", "0-10"}));
    QCOMPARE(added.count(), 3);
    // The signal's first argument is the index of the new tile at the moment it went in: 0-2 goes
    // to 0 ahead of 0-10, then 0-9 goes to 1 between the two.
    QCOMPARE(added.at(1).at(0).toInt(), 0); // "0-2" went in before "0-10"
    QCOMPARE(added.at(2).at(0).toInt(), 1);

    const Tile& tile = model.tiles()[2];
    QCOMPARE(tile.port, std::string("0-10"));
    QCOMPARE(tile.oldVersion, QString("2.05")); // from before the restart
    QCOMPARE(tile.newVersion, QString("2.07"));
    QVERIFY(tile.state == Tile::State::Done);
}

void TestStationModel::aTileKeepsItsResultUntilTheNextControllerIsPlugged() {
    StationModel model;
    playUpdate(model, "0-1", Outcome::Failed);
    QSignalSpy changed(&model, &StationModel::tileChanged);
    QVERIFY(model.tiles()[0].result);

    // Other ports' events leave it alone.
    playUpdate(model, "0-2", Outcome::Ok);
    QVERIFY(model.tiles()[0].result);
    QCOMPARE(model.tiles()[0].result->cause.phase, Phase::Verify);

    // Drops the signals of 0-2's update, so that the count below is the plug's alone.
    changed.clear();
    // Plugged in already in loader mode, the new controller has not told a version; the tile must
    // not go on showing the 2.05 of the one before.
    model.unitPlugged("0-1", UnitMode::Loader, QStringLiteral("3A52:B115"));
    QVERIFY(!model.tiles()[0].result);
    QVERIFY(model.tiles()[0].state == Tile::State::Updating);
    QVERIFY(model.tiles()[0].oldVersion.isEmpty());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(1).toBool(), true); // losing a result is a change of result
    QCOMPARE(model.log().size(), std::size_t(2)); // the log keeps it
}

void TestStationModel::tallyCountsEachResultAndTheRate() {
    StationModel model;
    auto now = StationModel::Clock::time_point{};
    // The model reads the time through this function, and `now` is captured by reference, so
    // adding to it moves the model's clock without waiting.
    model.setClock([&now] { return now; });
    const Outcome outcomes[] = {Outcome::Ok,     Outcome::Ok,      Outcome::UpToDate,
                                Outcome::Failed, Outcome::NotBack, Outcome::NoAccess};
    int port = 0;
    for (const Outcome outcome : outcomes) {
        playUpdate(model, "0-" + std::to_string(++port), outcome);
        // Plugs fall at minutes 0, 10, 20, 30, 40 and 50, and the last step brings the clock to 60
        // when the tally is taken: six units in sixty minutes are 6 an hour.
        now += std::chrono::minutes(10);
    }
    const LineTally t = model.tally();
    QCOMPARE(t.results.units, 6);
    QCOMPARE(t.results.ok, 2);
    QCOMPARE(t.results.upToDate, 1);
    QCOMPARE(t.results.failed, 1);
    QCOMPARE(t.results.needingAHand(), 3); // failed, not back and no access
    // Six units in the hour since the first was plugged.
    QCOMPARE(qRound(t.unitsPerHour), 6);

    // A rate from the first seconds would be a guess: none is given.
    StationModel early;
    auto start = StationModel::Clock::time_point{};
    early.setClock([&start] { return start; });
    playUpdate(early, "0-1", Outcome::Ok);
    start += std::chrono::seconds(59);
    // One second below the limit there is no rate. At 60 seconds the limit is reached, and one
    // unit in a minute makes 60 an hour.
    QCOMPARE(early.tally().unitsPerHour, 0.0);
    start += std::chrono::seconds(1);
    QCOMPARE(qRound(early.tally().unitsPerHour), 60);
}

// A unit counts from its plug, before any claim and in either mode, and stops counting with its
// result, whether that is Ok or Failed.
void TestStationModel::runningCountsUnitsBetweenPlugAndResult() {
    StationModel model;
    model.unitPlugged("0-1", UnitMode::Normal, QStringLiteral("3A51:B115"));
    model.unitPlugged("0-2", UnitMode::Loader, QStringLiteral("3A52:B115"));
    QCOMPARE(model.running(), 2);
    model.unitResult(resultOf("0-1", Outcome::Ok));
    QCOMPARE(model.running(), 1);
    model.unitResult(resultOf("0-2", Outcome::Failed));
    QCOMPARE(model.running(), 0);
}

// Counted at the start and after each result, whoever changed the folder
// meanwhile: an erased or damaged set-aside file holds no bytes to give back.
void TestStationModel::copiesWaitingFollowTheJournalFolder() {
    quelmar::testing::ScopedStateHome home;
    const QString dir = home.journalDir();
    const auto write = [&dir](const QString& name, std::uint8_t fill) {
        quelmar::update::KeepBlockBytes bytes{};
        bytes.fill(fill);
        QFile file(dir + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            quelmar::update::KeepBlockJournal::format({"0-1", 0x3A52, 0xB115, 100, bytes, "SN-1"})
                .c_str());
    };
    {
        const StationModel none;
        QCOMPARE(none.copiesWaiting(), std::optional<int>(0));
        QCOMPARE(copiesWaitingText(none.copiesWaiting()), QString());
    }
    QVERIFY(QDir().mkpath(dir));
    write("aside-keep-block-0-1-100", 0x42);
    write("aside-keep-block-0-2-100", 0x43);
    write("aside-keep-block-0-3-100", 0xFF);
    write("keep-block-0-4", 0x44);
    StationModel model;
    QCOMPARE(model.copiesWaiting(), std::optional<int>(2));
    QSignalSpy changed(&model, &StationModel::copiesWaitingChanged);

    QVERIFY(QDir().mkpath(dir + "/retired"));
    QVERIFY(QFile::rename(dir + "/aside-keep-block-0-1-100",
                          dir + "/retired/aside-keep-block-0-1-100"));
    playUpdate(model, "0-1", Outcome::Ok);
    QCOMPARE(model.copiesWaiting(), std::optional<int>(1));
    QCOMPARE(changed.count(), 1);
    write("aside-keep-block-0-5-100", 0x45);
    QFile damaged(dir + "/aside-keep-block-0-6-100");
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.close();
    playUpdate(model, "0-1", Outcome::Failed);
    QCOMPARE(model.copiesWaiting(), std::optional<int>(2));
    QCOMPARE(copiesWaitingText(model.copiesWaiting()),
             QString("Journal: 2 set-aside copies wait for their unit (quelmar-d115-cli journal "
                     "lists them)"));
    playUpdate(model, "0-1", Outcome::Ok);
    QCOMPARE(changed.count(), 2); // no change, no signal

    QVERIFY(QDir(dir).removeRecursively());
    QFile blocker(dir);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    playUpdate(model, "0-1", Outcome::Ok);
    QCOMPARE(model.copiesWaiting(), std::nullopt);
    QVERIFY(copiesWaitingText(model.copiesWaiting()).contains("cannot be read"));
}

QTEST_GUILESS_MAIN(TestStationModel)
#include "tst_station_model.moc"
