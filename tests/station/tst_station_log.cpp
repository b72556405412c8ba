// The station's log over a long session: the model keeps the latest
// kLogKept results while the tally counts every one, and the table the view
// shows follows it row for row.
#include "station/log_table_model.h"
#include "station/station_model.h"

#include <QAbstractItemModelTester>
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

QTEST_GUILESS_MAIN(TestStationLog)
#include "tst_station_log.moc"
