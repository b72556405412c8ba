// The station window's log and its export over simulated controllers: the
// CSV holds what the results file holds, an export never takes the place
// of an earlier one unasked, and the log narrows to the failures from the
// keyboard, each result in its tile's colours.
#include "csv_reader.h"
#include "station_rig.h"

#include "station/log_export.h"
#include "station/log_table_model.h"
#include "station/tile_look.h"
#include "station/tile_widget.h"
#include "update/results_file.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTableView>
#include <QTemporaryDir>

using namespace quelmar;
using namespace quelmar::station;
using quelmar::testing::csvRecords;
using quelmar::testing::StationRig;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Whether a CSV cell says what a record's field says.
bool cellSays(const QString& cell, const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String:
        return cell == value.toString();
    case QJsonValue::Double:
        return !cell.isEmpty() && cell.toDouble() == value.toDouble();
    case QJsonValue::Bool:
        return cell == (value.toBool() ? "yes" : "no");
    case QJsonValue::Array: {
        QStringList items;
        for (const QJsonValue& item : value.toArray())
            items << item.toString();
        return cell == items.join(' ');
    }
    default:
        return false;
    }
}

} // namespace

class TestStationLogView : public QObject {
    Q_OBJECT
private slots:
    void theCsvHoldsWhatTheResultsFileHolds();
    void anExportNeverTakesAnEarlierFileUnasked();
    void theLogNarrowsToFailuresFromTheKeyboard();
};

// A failure after ERASE fills the rarer fields: its journal entry and its
// keep block.
void TestStationLogView::theCsvHoldsWhatTheResultsFileHolds() {
    QTemporaryDir dir;
    update::ResultsFile results;
    QString error;
    QVERIFY2(results.open(dir.filePath("results.jsonl"), error), qPrintable(error));
    StationRig rig("bad-verify,count=3,unit=2");
    StationWindow& window = *rig.window;
    window.line().recordResults(results, [](const update::UnitResult&, const QString& reason) {
        QFAIL(qPrintable(reason));
    });
    window.show();
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(3));

    const QString path = dir.filePath("line.csv");
    window.exportPathHook = [&] {
        return path;
    };
    QTest::mouseClick(window.exportButton, Qt::LeftButton);
    QVERIFY2(rig.errors.isEmpty(), qPrintable(rig.errors.join('\n')));
    QMap<QString, QMap<QString, QString>> rowOfPort;
    for (const QMap<QString, QString>& row : csvRecords(contents(path)))
        rowOfPort.insert(row["port"], row);
    QCOMPARE(rowOfPort.keys(), (QStringList{"0-1", "0-2", "0-3"}));

    const QList<QByteArray> lines = contents(dir.filePath("results.jsonl")).trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    QSet<QString> filled;
    for (const QByteArray& line : lines) {
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        const QMap<QString, QString> row = rowOfPort.value(record["port"].toString());
        QCOMPARE(row.size(), csvColumns().size());
        QMap<QString, QJsonValue> fields;
        for (auto it = record.begin(); it != record.end(); ++it) {
            if (!it.value().isObject()) {
                fields.insert(it.key(), it.value());
                continue;
            }
            const QJsonObject inner = it.value().toObject();
            for (auto in = inner.begin(); in != inner.end(); ++in)
                fields.insert(it.key() + '_' + in.key(), in.value());
        }
        for (const QString& column : csvColumns()) {
            if (column == "time")
                continue;
            if (!fields.contains(column)) {
                QVERIFY2(row[column].isEmpty(), qPrintable(column));
                continue;
            }
            QVERIFY2(cellSays(row[column], fields[column]),
                     qPrintable(column + ": " + row[column]));
            if (!row[column].isEmpty())
                filled.insert(column);
        }
        // The window's time is taken as the result reaches it, the file's
        // just before: both UTC, with the date.
        const QDateTime recorded =
            QDateTime::fromString(record["time"].toString(), Qt::ISODateWithMs);
        const QDateTime exported = QDateTime::fromString(row["time"], Qt::ISODateWithMs);
        QVERIFY(row["time"].endsWith('Z'));
        QCOMPARE(exported.timeSpec(), Qt::UTC);
        QVERIFY2(std::abs(recorded.msecsTo(exported)) < 60000, qPrintable(row["time"]));
    }
    for (const char* column :
         {"serial", "host", "program", "image_version", "image_checksum", "image_sha256", "phase",
          "block", "address", "reason", "journal_entry", "keep_block_bytes"})
        QVERIFY2(filled.contains(column), column);
    QCOMPARE(rowOfPort["0-2"]["host"], QSysInfo::machineHostName());
    QCOMPARE(rowOfPort["0-2"]["image_sha256"], window.line().image().sha256);
    QCOMPARE(rowOfPort["0-2"]["result"], QString("failed"));
}

void TestStationLogView::anExportNeverTakesAnEarlierFileUnasked() {
    StationRig rig("normal,count=2");
    StationWindow& window = *rig.window;
    window.show();
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(2));

    // Dated by the minute it is proposed in.
    const QString before = QDate::currentDate().toString(Qt::ISODate);
    const QString proposed = QFileInfo(window.proposedExportPath()).fileName();
    const QString after = QDate::currentDate().toString(Qt::ISODate);
    QVERIFY2(QRegularExpression("^quelmar-d115-results-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{4}\\.csv$")
                 .match(proposed)
                 .hasMatch(),
             qPrintable(proposed));
    QVERIFY2(proposed.contains(before) || proposed.contains(after), qPrintable(proposed));

    QTemporaryDir dir;
    const QString path = dir.filePath(proposed);
    window.exportPathHook = [&] {
        return path;
    };
    QStringList asked;
    bool replace = false;
    window.replaceQuestionHook = [&](const QString& about) {
        asked << about;
        return replace;
    };
    QTest::mouseClick(window.exportButton, Qt::LeftButton);
    QVERIFY(asked.isEmpty());
    const QByteArray first = contents(path);
    QCOMPARE(csvRecords(first).size(), 2);
    // The next proposal is in the folder of this export.
    QCOMPARE(QFileInfo(window.proposedExportPath()).absolutePath(), dir.path());

    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier export\n");
    earlier.close();
    QTest::mouseClick(window.exportButton, Qt::LeftButton);
    QCOMPARE(asked, QStringList{path});
    QCOMPARE(contents(path), QByteArray("an earlier export\n"));
    QCOMPARE(window.messageLabel->text(), "Nothing exported: " + path + " is kept as it was");

    replace = true;
    QTest::mouseClick(window.exportButton, Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(contents(path), first);
    QCOMPARE(window.messageLabel->text(), "2 results written to " + path);
    QVERIFY(rig.errors.isEmpty());
}

void TestStationLogView::theLogNarrowsToFailuresFromTheKeyboard() {
    StationRig rig("bad-verify,count=3,unit=2");
    StationWindow& window = *rig.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(3));
    QAbstractItemModel& log = *window.logTable->model();
    QCOMPARE(log.rowCount(), 3);
    // Dated today, or just before midnight.
    const QString time = log.index(0, LogTableModel::kTime).data().toString();
    QVERIFY2(QRegularExpression("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$")
                 .match(time)
                 .hasMatch(),
             qPrintable(time));
    QVERIFY2(time.startsWith(QDate::currentDate().toString(Qt::ISODate)) ||
                 time.startsWith(QDate::currentDate().addDays(-1).toString(Qt::ISODate)),
             qPrintable(time));

    QCOMPARE(QAccessible::queryAccessibleInterface(window.failuresOnlyBox)->text(QAccessible::Name),
             QString("Show only failures"));
    // A mnemonic presses it as a click would, a moment later.
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(window.failuresOnlyBox->isChecked());
    QCOMPARE(log.rowCount(), 1);
    QCOMPARE(log.index(0, LogTableModel::kPort).data().toString(), QString("0-2"));
    QCOMPARE(log.index(0, LogTableModel::kResult).data().toString(), QString("failed"));
    // In the colours of the port's tile.
    const TileLook tile =
        lookOf(*std::find_if(window.model().tiles().begin(), window.model().tiles().end(),
                             [](const Tile& t) { return t.port == "0-2"; }));
    QCOMPARE(window.tileOf("0-2")->word(), tile.word);
    QCOMPARE(log.index(0, LogTableModel::kResult).data(Qt::BackgroundRole).value<QColor>(),
             tile.background);
    QCOMPARE(log.index(0, LogTableModel::kResult).data(Qt::ForegroundRole).value<QColor>(),
             tile.foreground);

    // Tab comes to it after the last tile, and the log after it.
    QCOMPARE(window.tileOf("0-3")->nextInFocusChain(), window.failuresOnlyBox);
    QCOMPARE(window.failuresOnlyBox->nextInFocusChain(), window.logTable);
    window.failuresOnlyBox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.failuresOnlyBox, Qt::Key_Space);
    QVERIFY(!window.failuresOnlyBox->isChecked());
    QCOMPARE(log.rowCount(), 3);
}

QTEST_MAIN(TestStationLogView)
#include "tst_station_log_view.moc"
