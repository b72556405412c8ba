// The station's log over a long session: the model keeps the latest
// kLogKept results while the tally counts every one, and the table the view
// shows follows it row for row, dated, with each result in its tile's
// colours, all of it or only the failures.
#include "station/log_filter.h"
#include "station/log_table_model.h"
#include "station/station_model.h"
#include "station/tile_look.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace quelmar::station;

namespace {

// Result `n` of a session: its port and seconds tell which one it was.
UnitResult resultNumber(int n) {
    UnitResult r;
    r.port = "0-" + std::to_string(n % 16 + 1);
    r.oldVersion = QStringLiteral("2.05");
    r.outcome = n % 10 == 3 ? Outcome::Failed : Outcome::Ok;
    r.newVersion = r.outcome == Outcome::Ok ? QStringLiteral("2.07") : QString();
    r.seconds = n;
    if (r.outcome == Outcome::Failed)
        r.cause = quelmar::update::PhaseResult::failed(quelmar::update::Phase::Verify,
                                                       quelmar::update::Problem::Mismatch);
    return r;
}

} // namespace

class TestStationLog : public QObject {
    Q_OBJECT
private slots:
    void logKeepsTheLatestAndTallyCountsAll_data();
    void logKeepsTheLatestAndTallyCountsAll();
    void tableFollowsTheLogRowForRow();
    void theTimeCarriesItsDate();
    void resultsHaveTheirTilesColours_data();
    void resultsHaveTheirTilesColours();
    void onlyFailuresLeavesWhatNeedsAHand();
};

void TestStationLog::logKeepsTheLatestAndTallyCountsAll_data() {
    QTest::addColumn<int>("results");
    QTest::newRow("one") << 1;
    QTest::newRow("just full") << int(kLogKept);
    QTest::newRow("one over") << int(kLogKept) + 1;
    QTest::newRow("a shift") << 5 * int(kLogKept) + 7;
}

void TestStationLog::logKeepsTheLatestAndTallyCountsAll() {
    QFETCH(int, results);
    StationModel model;
    int failed = 0;
    for (int n = 0; n < results; ++n) {
        model.unitResult(resultNumber(n));
        failed += resultNumber(n).outcome == Outcome::Failed;
    }
    const int kept = std::min(results, int(kLogKept));
    QCOMPARE(int(model.log().size()), kept);
    // Oldest first, and the newest last.
    QCOMPARE(model.log().front().result.seconds, double(results - kept));
    QCOMPARE(model.log().back().result.seconds, double(results - 1));
    const quelmar::update::Tally tally = model.tally().results;
    QCOMPARE(tally.units, results);
    QCOMPARE(tally.failed, failed);
    QCOMPARE(tally.ok, results - failed);
    // One tile per port, however many controllers came through.
    QCOMPARE(int(model.tiles().size()), std::min(results, 16));
}

// The table model tells its view every row that comes and goes, in the
// order Qt's own checker demands, and shows the row the log holds there.
void TestStationLog::tableFollowsTheLogRowForRow() {
    StationModel model;
    LogTableModel table(model);
    QSignalSpy removed(&table, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&table, &QAbstractItemModel::rowsInserted);
    const int results = int(kLogKept) + 25;
    int n = 0;
    while (n < int(kLogKept) - 5)
        model.unitResult(resultNumber(n++));
    // Qt's checker walks the whole table at every change: it watches the
    // last rows before the log is full and the first ones it drops.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    while (n < results)
        model.unitResult(resultNumber(n++));
    QCOMPARE(inserted.count(), results);
    QCOMPARE(removed.count(), 25);
    QCOMPARE(table.rowCount(), int(kLogKept));
    QCOMPARE(table.columnCount(), int(LogTableModel::kColumns));

    // Row 0 is now result 25; the last row the newest.
    QCOMPARE(table.data(table.index(0, LogTableModel::kSeconds)).toString(),
             QStringLiteral("25.0"));
    QCOMPARE(table.data(table.index(0, LogTableModel::kPort)).toString(), QStringLiteral("0-10"));
    const int last = table.rowCount() - 1;
    QCOMPARE(table.data(table.index(last, LogTableModel::kSeconds)).toString(),
             QString::number(results - 1) + QStringLiteral(".0"));
    // A failure says where and why.
    const int failedRow = 33 - 25; // result 33, the first failure kept
    QCOMPARE(table.data(table.index(failedRow, LogTableModel::kResult)).toString(),
             QStringLiteral("failed"));
    QVERIFY(table.data(table.index(failedRow, LogTableModel::kReason))
                .toString()
                .startsWith(QStringLiteral("verify")));
    QCOMPARE(table.headerData(LogTableModel::kReason, Qt::Horizontal).toString(),
             QStringLiteral("Reason"));
}

// At noon UTC the local date is that day in every time zone but the
// farthest few.
void TestStationLog::theTimeCarriesItsDate() {
    const LogEntry entry{
        QDateTime(QDate(2027, 1, 4), QTime(12, 0, 30), Qt::UTC), resultNumber(0), {}};
    const QString cell = LogTableModel::cellText(entry, LogTableModel::kTime);
    QVERIFY2(QRegularExpression("^2027-01-04 [0-9]{2}:[0-9]{2}:30$").match(cell).hasMatch(),
             qPrintable(cell));
}

void TestStationLog::resultsHaveTheirTilesColours_data() {
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("restored");
    QTest::newRow("ok") << int(Outcome::Ok) << false;
    QTest::newRow("keep block restored") << int(Outcome::Ok) << true;
    QTest::newRow("up to date") << int(Outcome::UpToDate) << false;
    QTest::newRow("failed") << int(Outcome::Failed) << false;
    QTest::newRow("not back") << int(Outcome::NotBack) << false;
    QTest::newRow("no access") << int(Outcome::NoAccess) << false;
    QTest::newRow("keep block missing") << int(Outcome::KeepBlockMissing) << false;
    QTest::newRow("busy") << int(Outcome::Busy) << false;
}

// The result cell has the colours the unit's tile shows; the other cells
// keep the view's own.
void TestStationLog::resultsHaveTheirTilesColours() {
    QFETCH(int, outcome);
    QFETCH(bool, restored);
    StationModel model;
    LogTableModel table(model);
    UnitResult r = resultNumber(0);
    r.outcome = Outcome(outcome);
    r.keepBlockRestored = restored;
    model.unitResult(r);
    const TileLook tile = lookOf(model.tiles().front());
    const QModelIndex result = table.index(0, LogTableModel::kResult);
    QCOMPARE(table.data(result, Qt::BackgroundRole).value<QColor>(), tile.background);
    QCOMPARE(table.data(result, Qt::ForegroundRole).value<QColor>(), tile.foreground);
    QVERIFY(table.data(table.index(0, LogTableModel::kPort), Qt::BackgroundRole).isNull());
    // A failure and a success never look alike.
    UnitResult other = r;
    other.outcome = r.outcome == Outcome::Ok ? Outcome::Failed : Outcome::Ok;
    other.keepBlockRestored = false;
    QVERIFY(resultLook(other).background != tile.background);
}

// Every result but ok (restored or not) and up to date is a failure the
// switch keeps, also as rows come and the oldest go.
void TestStationLog::onlyFailuresLeavesWhatNeedsAHand() {
    StationModel model;
    LogTableModel table(model);
    LogFilter filter;
    filter.setSourceModel(&table);
    QAbstractItemModelTester tester(&filter,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    const std::vector<Outcome> outcomes = {
        Outcome::Ok,       Outcome::Failed,           Outcome::UpToDate, Outcome::NotBack,
        Outcome::NoAccess, Outcome::KeepBlockMissing, Outcome::Busy,     Outcome::Ok};
    const auto play = [&](Outcome outcome, int seconds) {
        UnitResult r = resultNumber(0);
        r.outcome = outcome;
        r.keepBlockRestored = outcome == Outcome::Ok && seconds == 7;
        r.seconds = seconds;
        model.unitResult(r);
    };
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        play(outcomes[i], int(i));
    QCOMPARE(filter.rowCount(), int(outcomes.size()));

    filter.setOnlyFailures(true);
    const auto shownSeconds = [&] {
        QStringList seconds;
        for (int row = 0; row < filter.rowCount(); ++row)
            seconds << filter.index(row, LogTableModel::kSeconds).data().toString();
        return seconds;
    };
    QCOMPARE(shownSeconds(), (QStringList{"1.0", "3.0", "4.0", "5.0", "6.0"}));
    play(Outcome::Failed, 8);
    play(Outcome::Ok, 9);
    QCOMPARE(shownSeconds(), (QStringList{"1.0", "3.0", "4.0", "5.0", "6.0", "8.0"}));
    // The log drops its oldest rows, failures among them.
    for (int n = 0; n < int(kLogKept) - 5; ++n)
        play(Outcome::Ok, 100);
    QCOMPARE(shownSeconds(), (QStringList{"5.0", "6.0", "8.0"}));

    filter.setOnlyFailures(false);
    QCOMPARE(filter.rowCount(), int(kLogKept));
}

QTEST_GUILESS_MAIN(TestStationLog)
#include "tst_station_log.moc"
