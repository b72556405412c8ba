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

UnitResult resultOf(const std::string& port, Outcome outcome) {
    UnitResult r;
    r.port = port;
    r.oldVersion = QStringLiteral("2.05");
    r.newVersion = outcome == Outcome::Ok ? QStringLiteral("2.07") : QString();
    r.outcome = outcome;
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
    model.unitClaimed(port, UnitMode::Loader, QStringLiteral("3A52:B115"), {});
    model.unitPhase(port, Phase::Write);
    model.unitProgress(port, 0.5, 7.0);
    if (outcome == Outcome::Ok)
        model.unitCameBack(port, QStringLiteral("2.07"));
    model.unitResult(resultOf(port, outcome));
}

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
    void theTallysWordsNameEachKindThatNeedsAHand_data();
    void theTallysWordsNameEachKindThatNeedsAHand();
    void runningCountsUnitsBetweenPlugAndResult();
    void aResultThatNeedsAHandOpensAFailure_data();
    void aResultThatNeedsAHandOpensAFailure();
    void anOpenFailureOutlastsTheNextUnitOnItsPort();
    void acknowledgingClosesOneFailureOrAPortsAll();
    void copiesWaitingFollowTheJournalFolder();
};

void TestStationModel::portsCompareTheirNumbersAsNumbers_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("before");
    QTest::newRow("2 before 10") << "0-2"
                                 << "0-10" << true;
    QTest::newRow("10 after 2") << "0-10"
                                << "0-2" << false;
    QTest::newRow("bus first") << "2-9"
                               << "10-1" << true;
    QTest::newRow("hub chain longer") << "1-2"
                                      << "1-2.3" << true;
    QTest::newRow("hub ports") << "1-2.10"
                               << "1-2.9" << false;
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

void TestStationModel::tilesStandInPortOrderAndKeepTheirPlaceAcrossTheRestart() {
    StationModel model;
    QSignalSpy added(&model, &StationModel::tileAdded);
    playUpdate(model, "0-10", Outcome::Ok);
    playUpdate(model, "0-2", Outcome::Ok);
    playUpdate(model, "0-9", Outcome::Ok);
    // One tile per port, however many identities and events each went through.
    QCOMPARE(portsOf(model), (std::vector<std::string>{"0-2", "0-9", "0-10"}));
    QCOMPARE(added.count(), 3);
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

    changed.clear();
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
    model.setClock([&now] { return now; });
    const Outcome outcomes[] = {Outcome::Ok,     Outcome::Ok,      Outcome::UpToDate,
                                Outcome::Failed, Outcome::NotBack, Outcome::NoAccess};
    int port = 0;
    for (const Outcome outcome : outcomes) {
        playUpdate(model, "0-" + std::to_string(++port), outcome);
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
    QCOMPARE(early.tally().unitsPerHour, 0.0);
    start += std::chrono::seconds(1);
    QCOMPARE(qRound(early.tally().unitsPerHour), 60);
}

void TestStationModel::theTallysWordsNameEachKindThatNeedsAHand_data() {
    QTest::addColumn<QList<int>>("outcomes");
    QTest::addColumn<double>("perHour");
    QTest::addColumn<QString>("tally");
    QTest::addColumn<QString>("hand");
    const auto all = [](std::initializer_list<Outcome> list) {
        QList<int> numbers;
        for (const Outcome o : list)
            numbers << static_cast<int>(o);
        return numbers;
    };
    QTest::newRow("none yet") << all({}) << 0.0 << "Units 0   OK 0   up to date 0   - per hour"
                              << "Needs a hand: none";
    QTest::newRow("all fine") << all({Outcome::Ok, Outcome::UpToDate}) << 119.6
                              << "Units 2   OK 1   up to date 1   120 per hour"
                              << "Needs a hand: none";
    // Written and verified, so not failed: its own kind.
    QTest::newRow("keep blocks missing")
        << all({Outcome::KeepBlockMissing, Outcome::KeepBlockMissing}) << 0.0
        << "Units 2   OK 0   up to date 0   - per hour"
        << "Needs a hand: keep block missing 2";
    QTest::newRow("every kind, in one order")
        << all({Outcome::Busy, Outcome::NoAccess, Outcome::NotBack, Outcome::KeepBlockMissing,
                Outcome::Failed, Outcome::Failed, Outcome::Ok})
        << 0.0 << "Units 7   OK 1   up to date 0   - per hour"
        << "Needs a hand: failed 2   keep block missing 1   did not come back 1   not opened 1   "
           "busy 1";
}

void TestStationModel::theTallysWordsNameEachKindThatNeedsAHand() {
    QFETCH(QList<int>, outcomes);
    QFETCH(double, perHour);
    quelmar::update::Tally tally;
    for (const int o : outcomes)
        tally.add(static_cast<Outcome>(o));
    QTEST(tallyText(tally, perHour), "tally");
    QTEST(needingAHandText(tally), "hand");
}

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

void TestStationModel::aResultThatNeedsAHandOpensAFailure_data() {
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("opens");
    QTest::newRow("ok") << static_cast<int>(Outcome::Ok) << false;
    QTest::newRow("up to date") << static_cast<int>(Outcome::UpToDate) << false;
    QTest::newRow("failed") << static_cast<int>(Outcome::Failed) << true;
    QTest::newRow("keep block missing") << static_cast<int>(Outcome::KeepBlockMissing) << true;
    QTest::newRow("did not come back") << static_cast<int>(Outcome::NotBack) << true;
    QTest::newRow("not opened") << static_cast<int>(Outcome::NoAccess) << true;
    QTest::newRow("busy") << static_cast<int>(Outcome::Busy) << true;
}

void TestStationModel::aResultThatNeedsAHandOpensAFailure() {
    QFETCH(int, outcome);
    QFETCH(bool, opens);
    StationModel model;
    // The tile hears of its result once the failure is open, so that both
    // are shown together.
    int openWhenTileChanged = -1;
    connect(&model, &StationModel::tileChanged, &model, [&](int, bool resultChanged) {
        if (resultChanged)
            openWhenTileChanged = model.openFailures().count();
    });
    playUpdate(model, "0-4", static_cast<Outcome>(outcome));
    const OpenFailures& open = model.openFailures();
    QCOMPARE(open.count(), opens ? 1 : 0);
    QCOMPARE(openWhenTileChanged, open.count());
    QCOMPARE(open.countOn("0-4"), open.count());
    if (opens) {
        QCOMPARE(open.list()[0].result.outcome, static_cast<Outcome>(outcome));
        QCOMPARE(open.list()[0].time, model.log().back().time);
        QCOMPARE(open.latestOn("0-4"), &open.list()[0]);
    } else {
        QCOMPARE(open.latestOn("0-4"), nullptr);
    }
}

void TestStationModel::anOpenFailureOutlastsTheNextUnitOnItsPort() {
    StationModel model;
    QSignalSpy portChanged(&model.openFailures(), &OpenFailures::portChanged);
    playUpdate(model, "0-3", Outcome::Failed);
    QCOMPARE(portChanged.count(), 1);
    // The next controller on that port, and its own result: the tile shows
    // the new unit, the failure stays open.
    model.unitPlugged("0-3", UnitMode::Normal, QStringLiteral("3A51:B115"));
    QVERIFY(!model.tiles()[0].result);
    QCOMPARE(model.openFailures().countOn("0-3"), 1);
    model.unitResult(resultOf("0-3", Outcome::Ok));
    QCOMPARE(model.openFailures().countOn("0-3"), 1);
    playUpdate(model, "0-3", Outcome::NotBack);
    QCOMPARE(model.openFailures().countOn("0-3"), 2);
    QCOMPARE(model.openFailures().latestOn("0-3")->result.outcome, Outcome::NotBack);
    QCOMPARE(portChanged.count(), 2);
}

void TestStationModel::acknowledgingClosesOneFailureOrAPortsAll() {
    StationModel model;
    OpenFailures& open = model.openFailures();
    for (const char* port : {"0-1", "0-2", "0-1", "0-3", "0-1"})
        playUpdate(model, port, Outcome::Failed);
    QCOMPARE(open.count(), 5);
    const auto ports = [&open] {
        std::vector<std::string> list;
        for (const OpenFailure& f : open.list())
            list.push_back(f.result.port);
        return list;
    };
    QSignalSpy aboutToGo(&open, &OpenFailures::aboutToAcknowledge);
    QSignalSpy gone(&open, &OpenFailures::acknowledgedRow);
    QSignalSpy acknowledged(&open, &OpenFailures::acknowledged);

    // One failure, by its id: the rows after it move up.
    const std::uint64_t second = open.list()[1].id;
    QVERIFY(open.acknowledge(second));
    QCOMPARE(ports(), (std::vector<std::string>{"0-1", "0-1", "0-3", "0-1"}));
    QCOMPARE(aboutToGo.takeFirst().at(0).toInt(), 1);
    QCOMPARE(gone.takeFirst().at(0).toInt(), 1);
    QCOMPARE(acknowledged.count(), 1);
    QCOMPARE(acknowledged.takeFirst().at(1).toInt(), 1);
    QCOMPARE(open.countOn("0-2"), 0);
    QVERIFY(!open.acknowledge(second)); // gone already
    QVERIFY(acknowledged.isEmpty());

    // Every one of a port, in one acknowledgement.
    QCOMPARE(open.acknowledgePort("0-1"), 3);
    QCOMPARE(ports(), std::vector<std::string>{"0-3"});
    QCOMPARE(gone.count(), 3);
    QCOMPARE(acknowledged.count(), 1);
    QCOMPARE(acknowledged.at(0).at(1).toInt(), 3);
    QCOMPARE(open.latestOn("0-1"), nullptr);
    QCOMPARE(open.acknowledgePort("0-1"), 0);
    QCOMPARE(acknowledged.count(), 1);
    // Ids never come back: a new failure is a new one.
    playUpdate(model, "0-2", Outcome::Failed);
    QVERIFY(open.list().back().id > second);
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
