// A shift on the station: counts and yield per USB port, its summary in the
// window, a new shift that starts the counts again and records the one that
// ended in the results file and the log, a close that records it too, and
// the operator, lot and work order in every record.
#include "station_rig.h"

#include "station/log_export.h"
#include "station/log_table_model.h"
#include "station/new_shift_dialog.h"
#include "station/port_table_model.h"
#include "station/shift_change.h"
#include "station/shift_panel.h"
#include "update/file_size_limit.h"
#include "update/results_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

using namespace quelmar;
using namespace quelmar::station;
using quelmar::testing::kUpdateLimitMs;
using quelmar::testing::StationRig;

namespace {

UnitResult resultOf(const std::string& port, Outcome outcome) {
    UnitResult r;
    r.port = port;
    r.outcome = outcome;
    r.oldVersion = QStringLiteral("2.05");
    return r;
}

void play(StationModel& model, const std::string& port, Outcome outcome) {
    model.unitPlugged(port, UnitMode::Normal, QStringLiteral("3A51:B115"));
    model.unitResult(resultOf(port, outcome));
}

QStringList rowOf(const QAbstractItemModel& table, int row) {
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c)
        cells << table.data(table.index(row, c)).toString();
    return cells;
}

QList<QJsonObject> recordsIn(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QJsonObject> records;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            records << QJsonDocument::fromJson(line).object();
    }
    return records;
}

// A station window whose results go to a real file, as the program's are.
struct RecordingRig : StationRig {
    explicit RecordingRig(const char* scenario) : StationRig(scenario) {
        QString error;
        path = dir.filePath("results.jsonl");
        if (!file.open(path, error))
            qFatal("cannot open %s: %s", qPrintable(path), qPrintable(error));
        window->line().recordResults(
            file, [this](const UnitResult&, const QString& reason) { errors << reason; });
    }

    QTemporaryDir dir;
    QString path;
    update::ResultsFile file;
};

} // namespace

class TestStationShift : public QObject {
    Q_OBJECT
private slots:
    void eachPortHasItsCountsAndYield();
    void aNewShiftStartsTheCountsAgainAndLogsTheOneThatEnded();
    void aShiftRunsFromTheWindowIntoTheResultsFile();
    void theDialogRefusesAFieldNoRecordMayCarry();
    void closingRecordsTheShiftOnceItsUnitsHaveEnded();
    void aSummaryThatCannotBeWrittenIsSaid();
};

void TestStationShift::eachPortHasItsCountsAndYield() {
    StationModel model;
    PortTableModel table(model);
    QSignalSpy inserted(&table, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    const std::pair<std::string, Outcome> results[] = {{"0-10", Outcome::Ok},
                                                       {"0-2", Outcome::Failed},
                                                       {"0-2", Outcome::Ok},
                                                       {"0-1", Outcome::UpToDate},
                                                       {"0-2", Outcome::NotBack},
                                                       {"0-10", Outcome::Busy},
                                                       {"0-2", Outcome::KeepBlockMissing}};
    for (const auto& [port, outcome] : results)
        play(model, port, outcome);

    QCOMPARE(inserted.count(), 3);
    QCOMPARE(changed.count(), 4);
    // Port, units, ok, up to date, need a hand, yield: 0-2 stands out.
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(rowOf(table, 0), (QStringList{"0-1", "1", "0", "1", "0", "100.0%"}));
    QCOMPARE(rowOf(table, 1), (QStringList{"0-2", "4", "1", "0", "3", "25.0%"}));
    QCOMPARE(rowOf(table, 2), (QStringList{"0-10", "2", "1", "0", "0", "50.0%"}));
    QCOMPARE(model.portCounts().rows()[1].tally.keepBlockMissing, 1);
    QCOMPARE(model.shiftSummary().tally.units, 7);
}

void TestStationShift::aNewShiftStartsTheCountsAgainAndLogsTheOneThatEnded() {
    StationModel model;
    StationModel::Clock::time_point steady{std::chrono::hours(100)};
    QDateTime wall = QDateTime::fromString("2027-01-04T06:00:00Z", Qt::ISODate);
    model.setClock([&] { return steady; });
    model.setWallClock([&] { return wall; });
    const update::ShiftFields first{QStringLiteral("A. Smith"), QStringLiteral("L-17"), {}};
    const update::ShiftSummary empty = model.startNewShift(first);
    QCOMPARE(empty.tally.units, 0);

    play(model, "0-1", Outcome::Ok);
    play(model, "0-2", Outcome::Ok);
    play(model, "0-3", Outcome::Failed);
    // A unit under way when the shift changes counts in the new one.
    model.unitPlugged("0-4", UnitMode::Normal, QStringLiteral("3A51:B115"));
    steady += std::chrono::hours(2);
    wall = wall.addSecs(2 * 3600);
    QSignalSpy tally(&model, &StationModel::tallyChanged);
    const update::ShiftFields second{QStringLiteral("B. Jones"), {}, QStringLiteral("WO-9")};
    const update::ShiftSummary ended = model.startNewShift(second);

    QCOMPARE(ended.start, QDateTime::fromString("2027-01-04T06:00:00Z", Qt::ISODate));
    QCOMPARE(ended.end, wall);
    QCOMPARE(ended.tally.units, 3);
    QCOMPARE(ended.tally.ok, 2);
    QCOMPARE(ended.tally.failed, 1);
    QCOMPARE(ended.ports.size(), std::size_t(3));
    QCOMPARE(ended.fields, first);
    QCOMPARE(tally.count(), 1);
    QCOMPARE(model.tally().results.units, 0);
    QVERIFY(model.portCounts().rows().empty());
    QCOMPARE(model.shiftFields(), second);
    QCOMPARE(model.shiftSummary().start, wall);
    // The tiles stay, the running one too.
    QCOMPARE(model.tiles().size(), std::size_t(4));
    QCOMPARE(model.running(), 1);

    // The log keeps its rows and marks the end.
    QCOMPARE(model.log().size(), std::size_t(5));
    const LogEntry& mark = model.log().back();
    QVERIFY(mark.shiftEnded);
    QCOMPARE(mark.shiftEnded->tally.units, 3);
    QCOMPARE(LogTableModel::cellText(mark, LogTableModel::kResult), QStringLiteral("shift ended"));
    const QString local = ended.start.toLocalTime().toString("yyyy-MM-dd HH:mm");
    const QString to = ended.start.toLocalTime().date() == ended.end.toLocalTime().date()
                           ? ended.end.toLocalTime().toString("HH:mm")
                           : ended.end.toLocalTime().toString("yyyy-MM-dd HH:mm");
    QCOMPARE(LogTableModel::cellText(mark, LogTableModel::kReason),
             QStringLiteral("%1 to %2: 3 units, yield 66.7%: ok 2, up to date 0, failed 1, keep "
                            "block missing 0, did not come back 0, not opened 0, busy 0; "
                            "Operator A. Smith   lot L-17")
                 .arg(local, to));
    QCOMPARE(LogTableModel::cellText(mark, LogTableModel::kPort), QString());
    QCOMPARE(model.log()[1].context.shift, first);

    // The rate is the new shift's, from the change on.
    steady += std::chrono::minutes(30);
    wall = wall.addSecs(1800);
    model.unitResult(resultOf("0-4", Outcome::Ok));
    QCOMPARE(model.tally().results.units, 1);
    QCOMPARE(qRound(model.tally().unitsPerHour), 2);
    QCOMPARE(model.log().back().context.shift, second);
    QCOMPARE(model.portCounts().rows().size(), std::size_t(1));

    // The export writes the units' rows with their shift's fields, and no
    // row for a shift's end.
    const std::vector<LogEntry> log(model.log().begin(), model.log().end());
    const QList<QByteArray> lines = toJsonLines(log).trimmed().split('\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(QJsonDocument::fromJson(lines[0]).object().value("lot").toString(),
             QStringLiteral("L-17"));
    const QJsonObject last = QJsonDocument::fromJson(lines[3]).object();
    QCOMPARE(last.value("port").toString(), QStringLiteral("0-4"));
    QCOMPARE(last.value("work_order").toString(), QStringLiteral("WO-9"));
    QVERIFY(!last.contains("lot"));
    QCOMPARE(toCsv(log).trimmed().split('\n').size(), 1 + 4);
}

void TestStationShift::aShiftRunsFromTheWindowIntoTheResultsFile() {
    RecordingRig rig("unplug-write,count=3,unit=2");
    StationWindow& window = *rig.window;
    // As --operator and --lot set them.
    setShiftFields(window.model(), window.line(),
                   {QStringLiteral("A. Smith"), QStringLiteral("L-17"), {}});
    window.show();
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(3));

    const QAbstractItemModel& ports = *window.shiftPanel->portTable->model();
    QCOMPARE(ports.rowCount(), 3);
    QCOMPARE(rowOf(ports, 0).last(), QStringLiteral("100.0%"));
    QCOMPARE(rowOf(ports, 1).last(), QStringLiteral("0.0%"));
    QCOMPARE(rowOf(ports, 2).last(), QStringLiteral("100.0%"));
    const QString summary = window.shiftPanel->summaryLabel->text();
    for (const char* part :
         {"Shift since ", ": 3 units, yield 66.7%\n",
          "\nok 2, up to date 0, failed 1, keep block missing 0, did not come back 0, not "
          "opened 0, busy 0\n",
          "\nOperator A. Smith   lot L-17"})
        QVERIFY2(summary.contains(part), qPrintable(summary));

    QTest::mouseClick(window.shiftPanel->newShiftButton, Qt::LeftButton);
    NewShiftDialog* dialog = window.newShiftDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY2(dialog->summaryLabel->text().contains("3 units, yield 66.7%"),
             qPrintable(dialog->summaryLabel->text()));
    QCOMPARE(dialog->operatorEdit->text(), QStringLiteral("A. Smith"));
    QCOMPARE(dialog->lotEdit->text(), QStringLiteral("L-17"));
    dialog->operatorEdit->setText(QStringLiteral("  B. Jones "));
    dialog->lotEdit->clear();
    QTest::keyClicks(dialog->workOrderEdit, "WO-9");
    QTest::mouseClick(dialog->startButton, Qt::LeftButton);
    QTRY_VERIFY(!window.newShiftDialog());

    QList<QJsonObject> records = recordsIn(rig.path);
    QCOMPARE(records.size(), 4);
    for (const QJsonObject& r : records.mid(0, 3)) {
        QCOMPARE(r.value("operator").toString(), QStringLiteral("A. Smith"));
        QCOMPARE(r.value("lot").toString(), QStringLiteral("L-17"));
        QVERIFY(!r.contains("work_order"));
        QVERIFY(r.contains("result"));
    }
    const QJsonObject shift = records[3];
    QCOMPARE(shift.value("event").toString(), QStringLiteral("shift"));
    QCOMPARE(shift.value("ended_by").toString(), QStringLiteral("new-shift"));
    QCOMPARE(shift.value("units").toInt(), 3);
    QCOMPARE(shift.value("outcomes").toObject().value("failed").toInt(), 1);
    QCOMPARE(shift.value("outcomes").toObject().value("ok").toInt(), 2);
    QCOMPARE(shift.value("ports").toArray().size(), 3);
    QCOMPARE(shift.value("operator").toString(), QStringLiteral("A. Smith"));
    QCOMPARE(shift.value("program").toString(), QStringLiteral("quelmar-d115-station"));

    QCOMPARE(window.model().tally().results.units, 0);
    QCOMPARE(ports.rowCount(), 0);
    QVERIFY2(window.shiftPanel->summaryLabel->text().contains(": 0 units, yield -\n"),
             qPrintable(window.shiftPanel->summaryLabel->text()));
    QVERIFY2(
        window.shiftPanel->summaryLabel->text().endsWith("\nOperator B. Jones   work order WO-9"),
        qPrintable(window.shiftPanel->summaryLabel->text()));
    const QAbstractItemModel& log = *window.logTable->model();
    QCOMPARE(log.rowCount(), 4);
    QCOMPARE(log.data(log.index(3, LogTableModel::kResult)).toString(),
             QStringLiteral("shift ended"));
    QVERIFY2(window.messageLabel->text().startsWith("Shift ended: 3 units, yield 66.7%"),
             qPrintable(window.messageLabel->text()));

    // The next shift's records carry its own fields.
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.line().state() == LineControl::State::Idle &&
                                 window.model().tally().results.units > 0,
                             kUpdateLimitMs);
    const int units = window.model().tally().results.units;
    window.close();
    records = recordsIn(rig.path);
    QCOMPARE(records.size(), 4 + units + 1);
    for (const QJsonObject& r : records.mid(4)) {
        QCOMPARE(r.value("operator").toString(), QStringLiteral("B. Jones"));
        QCOMPARE(r.value("work_order").toString(), QStringLiteral("WO-9"));
        QVERIFY(!r.contains("lot"));
    }
    QCOMPARE(records.last().value("event").toString(), QStringLiteral("shift"));
    QCOMPARE(records.last().value("ended_by").toString(), QStringLiteral("closed"));
    QCOMPARE(records.last().value("units").toInt(), units);
    QVERIFY(rig.errors.isEmpty());
}

void TestStationShift::theDialogRefusesAFieldNoRecordMayCarry() {
    RecordingRig rig("normal,count=1");
    StationWindow& window = *rig.window;
    window.show();
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(1));

    QTest::mouseClick(window.shiftPanel->newShiftButton, Qt::LeftButton);
    NewShiftDialog* dialog = window.newShiftDialog();
    QVERIFY(dialog);
    // Typed or pasted, a field is at most 64 characters.
    dialog->lotEdit->setText(QString(80, QLatin1Char('x')));
    QCOMPARE(dialog->lotEdit->text().size(), 64);
    dialog->operatorEdit->setText(QStringLiteral("A\u202EB"));
    QTest::mouseClick(dialog->startButton, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->problemLabel->isVisible());
    QCOMPARE(dialog->problemLabel->text(),
             QStringLiteral("Operator: holds a control character (U+202E)."));
    QCOMPARE(recordsIn(rig.path).size(), 1);
    QCOMPARE(window.model().tally().results.units, 1);

    QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
    QTRY_VERIFY(!window.newShiftDialog());
    QCOMPARE(recordsIn(rig.path).size(), 1);
    QCOMPARE(window.model().tally().results.units, 1);
    QCOMPARE(window.model().shiftFields(), update::ShiftFields{});
}

void TestStationShift::closingRecordsTheShiftOnceItsUnitsHaveEnded() {
    {
        // Opened and closed again without a unit: nothing to summarise.
        RecordingRig rig("normal,count=1");
        rig.window->show();
        rig.window->close();
        QCOMPARE(recordsIn(rig.path).size(), 0);
    }
    RecordingRig rig("loader,count=1");
    StationWindow& window = *rig.window;
    window.show();
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.model().running() == 1, kUpdateLimitMs);
    window.closeWhenDone();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kUpdateLimitMs);
    const QList<QJsonObject> records = recordsIn(rig.path);
    QCOMPARE(records.size(), 2);
    QVERIFY(records[0].contains("result"));
    QCOMPARE(records[1].value("event").toString(), QStringLiteral("shift"));
    QCOMPARE(records[1].value("ended_by").toString(), QStringLiteral("closed"));
    QCOMPARE(records[1].value("units").toInt(), 1);
    // A second close of a closed window records nothing more.
    window.close();
    QCOMPARE(recordsIn(rig.path).size(), 2);
}

// A full disk: the new shift starts all the same, and the message line says
// what is missing from the file.
void TestStationShift::aSummaryThatCannotBeWrittenIsSaid() {
    RecordingRig rig("normal,count=1");
    StationWindow& window = *rig.window;
    window.show();
    play(window.model(), "0-1", Outcome::Failed);
    {
        const quelmar::testing::FileSizeLimit noGrowth(0);
        QVERIFY(noGrowth.active());
        QTest::mouseClick(window.shiftPanel->newShiftButton, Qt::LeftButton);
        QVERIFY(window.newShiftDialog());
        QTest::mouseClick(window.newShiftDialog()->startButton, Qt::LeftButton);
    }
    QVERIFY2(window.messageLabel->text().startsWith(
                 "The summary of the shift that ended is not in " + rig.path + ": "),
             qPrintable(window.messageLabel->text()));
    QCOMPARE(window.model().tally().results.units, 0);
    QVERIFY(window.model().log().back().shiftEnded);
    QCOMPARE(recordsIn(rig.path).size(), 0);

    // The next one is written again.
    QTRY_VERIFY(!window.newShiftDialog());
    QTest::mouseClick(window.shiftPanel->newShiftButton, Qt::LeftButton);
    QTest::mouseClick(window.newShiftDialog()->startButton, Qt::LeftButton);
    const QList<QJsonObject> records = recordsIn(rig.path);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].value("units").toInt(), 0);
    QVERIFY2(window.messageLabel->text().startsWith("Shift ended: 0 units, yield -"),
             qPrintable(window.messageLabel->text()));
}

QTEST_MAIN(TestStationShift)
#include "tst_station_shift.moc"
