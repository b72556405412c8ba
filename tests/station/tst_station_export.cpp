// The exported log: each row the unit's record as the results file holds
// it, as CSV (every field in one documented column order, quoted, never a
// formula) or as JSON lines; written whole, on a real file system, and
// never over an earlier file unless the caller says so.
#include "csv_reader.h"

#include "station/log_export.h"
#include "update/results_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quelmar::station;
using quelmar::testing::csvRecords;
using quelmar::update::JournalEntry;
using quelmar::update::Phase;
using quelmar::update::PhaseResult;
using quelmar::update::Problem;
using quelmar::update::ResultsContext;

namespace {

const ResultsContext kContext{
    QStringLiteral("quelmar-d115-station"),
    QStringLiteral("line-pc-3"),
    {QStringLiteral("26F7"), QStringLiteral("2.07"),
     QStringLiteral("13c74a74567c21586d6ec3dbe0cd96dd8fa5b17abe4f7e73de6eb2733febaeac")}};

const QDateTime kTime = QDateTime::fromString("2026-12-15T10:31:02.125Z", Qt::ISODateWithMs);

UnitResult resultOf(const std::string& port, Outcome outcome) {
    UnitResult r;
    r.port = port;
    r.oldVersion = QStringLiteral("2.05");
    r.newVersion = outcome == Outcome::Ok ? QStringLiteral("2.07") : QString();
    r.serial = QStringLiteral("QD115-000123");
    r.outcome = outcome;
    r.seconds = 15.04;
    if (outcome == Outcome::Failed)
        r.cause = PhaseResult::failed(Phase::Verify, Problem::Mismatch, 117, 0x2345);
    return r;
}

JournalEntry savedBlock() {
    JournalEntry saved;
    saved.vendorId = 0x3A52;
    saved.productId = 0xB115;
    saved.savedAt = 1765794662;
    saved.bytes.fill(0xA5);
    saved.serial = "QD115-000123";
    return saved;
}

// Results that between them fill every field a record can have.
std::vector<UnitResult> everyKindOfResult() {
    UnitResult ok = resultOf("1-2.1", Outcome::Ok);
    UnitResult afterErase = resultOf("1-2.2", Outcome::Failed);
    afterErase.journalEntry = QStringLiteral("keep-block-1-2.2");
    afterErase.journalKeptAs = QStringLiteral("aside-keep-block-1-2.2-1765794600");
    afterErase.keepBlockSaved = savedBlock();
    UnitResult missing = resultOf("1-2.3", Outcome::KeepBlockMissing);
    missing.newVersion = QStringLiteral("2.07");
    missing.keepBlockMissing = true;
    missing.keepBlockCandidates = {QStringLiteral("aside-keep-block-1-2.3-1"),
                                   QStringLiteral("aside-keep-block-1-2.3-2")};
    missing.keepBlockSaved = savedBlock();
    UnitResult busy = resultOf("1-2.4", Outcome::Busy);
    busy.cause = PhaseResult::failed(Phase::Restart, Problem::Busy);
    busy.heldBy = {"quelmar-d115-cli", 4242};
    UnitResult noAccess = resultOf("1-2.5", Outcome::NoAccess);
    noAccess.cause = PhaseResult::failed(Phase::Restart, Problem::CannotOpen);
    return {ok, afterErase, missing, busy, noAccess};
}

std::vector<LogEntry> logOf(const std::vector<UnitResult>& results) {
    std::vector<LogEntry> log;
    for (const UnitResult& r : results)
        log.push_back({kTime, r, kContext});
    return log;
}

// The record's fields by their column names: keep_block's as keep_block_bytes.
QMap<QString, QJsonValue> flattened(const QJsonObject& record) {
    QMap<QString, QJsonValue> fields;
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (it.value().isObject()) {
            const QJsonObject inner = it.value().toObject();
            for (auto in = inner.begin(); in != inner.end(); ++in)
                fields.insert(it.key() + '_' + in.key(), in.value());
        } else {
            fields.insert(it.key(), it.value());
        }
    }
    return fields;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

} // namespace

class TestStationExport : public QObject {
    Q_OBJECT
private slots:
    void everyFieldOfTheRecordHasItsColumn();
    void theColumnsAreTheDocumentedOnes();
    void cellsSayWhatTheRecordSays();
    void csvCellsAreNeverFormulas_data();
    void csvCellsAreNeverFormulas();
    void jsonLinesAreTheRecordsAsResultEvents();
    void anEarlierFileIsReplacedOnlyWhenToldTo();
    void onlyARegularFileIsWritten_data();
    void onlyARegularFileIsWritten();
    void exportToAnUnwritablePlaceSaysSoAndWritesNothing();
    void theProposedNameIsDated();
    void aNameWithoutExtensionGetsTheFormats_data();
    void aNameWithoutExtensionGetsTheFormats();
};

// A field the record gains without a column here fails this test.
void TestStationExport::everyFieldOfTheRecordHasItsColumn() {
    const std::vector<LogEntry> log = logOf(everyKindOfResult());
    const QList<QMap<QString, QString>> rows = csvRecords(toCsv(log));
    QCOMPARE(rows.size(), qsizetype(log.size()));
    QSet<QString> seen;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const QMap<QString, QJsonValue> fields =
            flattened(quelmar::update::resultsRecord(log[i].result, log[i].time, log[i].context));
        const QMap<QString, QString>& row = rows[qsizetype(i)];
        QCOMPARE(row.size(), csvColumns().size());
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            QVERIFY2(csvColumns().contains(it.key()), qPrintable(it.key()));
            if (it.value().isString())
                QCOMPARE(row.value(it.key()), it.value().toString());
            else
                QVERIFY2(!row.value(it.key()).isEmpty(), qPrintable(it.key()));
            seen.insert(it.key());
        }
        // A column the record lacks stays empty.
        for (const QString& column : csvColumns()) {
            if (!fields.contains(column))
                QVERIFY2(row.value(column).isEmpty(), qPrintable(column));
        }
    }
    // The table does reach the nested and the rarer fields.
    for (const char* field : {"keep_block_bytes", "keep_block_candidates", "held_by_pid",
                              "journal_kept_as", "journal_entry", "serial", "image_sha256"})
        QVERIFY2(seen.contains(field), field);
}

// The manual lists the header as the file has it.
void TestStationExport::theColumnsAreTheDocumentedOnes() {
    const QByteArray header = toCsv({}).trimmed();
    QCOMPARE(header, csvColumns().join(',').toUtf8());
    QVERIFY(header.startsWith("time,port,serial,result,"));
    QVERIFY(header.endsWith(",host,program,operator,lot,work_order"));
    const QByteArray manual = contents(QStringLiteral(QUELMAR_SOURCE_DIR "/docs/station.md"));
    QVERIFY2(manual.contains("    " + header + "\n"), "docs/station.md lists other columns");
}

void TestStationExport::cellsSayWhatTheRecordSays() {
    std::vector<UnitResult> results = everyKindOfResult();
    // A reason with a separator, quotes and a line break.
    results[1].cause.problem = Problem::ErasedBesideUnreadableEntry;
    results[1].cause.detail = "/j/said \"no\",\nthen left";
    const QByteArray csv = toCsv(logOf(results));
    QVERIFY(csv.endsWith("\r\n"));
    const QList<QMap<QString, QString>> rows = csvRecords(csv);

    const QMap<QString, QString>& ok = rows[0];
    QCOMPARE(ok["time"], QString("2026-12-15T10:31:02.125Z"));
    QCOMPARE(ok["port"], QString("1-2.1"));
    QCOMPARE(ok["serial"], QString("QD115-000123"));
    QCOMPARE(ok["result"], QString("ok"));
    QCOMPARE(ok["seconds"], QString("15"));
    QCOMPARE(ok["image_version"], QString("2.07"));
    QCOMPARE(ok["image_checksum"], QString("26F7"));
    QCOMPARE(ok["image_sha256"], kContext.image.sha256);
    QCOMPARE(ok["host"], QString("line-pc-3"));
    QCOMPARE(ok["program"], QString("quelmar-d115-station"));
    QCOMPARE(ok["operator"], QString());
    QCOMPARE(ok["lot"], QString());
    QCOMPARE(ok["work_order"], QString());

    const QMap<QString, QString>& failed = rows[1];
    QCOMPARE(failed["phase"], QString("verify"));
    QCOMPARE(failed["block"], QString("117"));
    QCOMPARE(failed["address"], QString("0x2345"));
    QVERIFY2(failed["reason"].endsWith("/j/said \"no\",\nthen left"), qPrintable(failed["reason"]));
    QCOMPARE(failed["keep_block_loader"], QString("3A52:B115"));
    QCOMPARE(failed["keep_block_read_at"], QString("2025-12-15T10:31:02Z"));
    QCOMPARE(failed["keep_block_bytes"], QString("A5").repeated(64));

    const QMap<QString, QString>& missing = rows[2];
    QCOMPARE(missing["keep_block_missing"], QString("yes"));
    QCOMPARE(missing["keep_block_candidates"],
             QString("aside-keep-block-1-2.3-1 aside-keep-block-1-2.3-2"));
    QCOMPARE(rows[3]["held_by"], QString("quelmar-d115-cli"));
    QCOMPARE(rows[3]["held_by_pid"], QString("4242"));
}

void TestStationExport::csvCellsAreNeverFormulas_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("cell");
    QTest::newRow("equals") << "=HYPERLINK(\"http://x\")"
                            << QByteArray("\"'=HYPERLINK(\"\"http://x\"\")\"");
    QTest::newRow("plus") << "+1+1" << QByteArray("\"'+1+1\"");
    QTest::newRow("minus") << "-2+3" << QByteArray("\"'-2+3\"");
    QTest::newRow("at") << "@SUM(A1)" << QByteArray("\"'@SUM(A1)\"");
    QTest::newRow("tab") << "\t=1" << QByteArray("\"'\t=1\"");
    QTest::newRow("carriage return") << "\r=1" << QByteArray("\"'\r=1\"");
    QTest::newRow("plain text") << "device gone" << QByteArray("device gone");
    QTest::newRow("formula sign inside") << "a=b" << QByteArray("a=b");
    QTest::newRow("a plain negative number") << "-1" << QByteArray("-1");
}

// The device's own texts (its versions and serial number) reach the file.
void TestStationExport::csvCellsAreNeverFormulas() {
    QFETCH(QString, text);
    QFETCH(QByteArray, cell);
    UnitResult r = resultOf("1-2", Outcome::Failed);
    r.oldVersion = text;
    r.newVersion = text;
    r.serial = text;
    const std::vector<LogEntry> log = logOf({r});
    const QByteArray csv = toCsv(log);
    QVERIFY2(csv.contains(",1-2," + cell + ",failed," + cell + "," + cell + ","), csv.constData());
    // The JSON lines keep the text as it is.
    QCOMPARE(QJsonDocument::fromJson(toJsonLines(log)).object()["old_version"].toString(), text);
}

void TestStationExport::jsonLinesAreTheRecordsAsResultEvents() {
    const std::vector<LogEntry> log = logOf(everyKindOfResult());
    const QByteArray bytes = toJsonLines(log);
    QVERIFY(bytes.endsWith('\n'));
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    QCOMPARE(lines.size(), qsizetype(log.size()));
    for (std::size_t i = 0; i < log.size(); ++i) {
        QJsonObject expected =
            quelmar::update::resultsRecord(log[i].result, log[i].time, log[i].context);
        expected.insert("event", "result");
        QCOMPARE(QJsonDocument::fromJson(lines[qsizetype(i)]).object(), expected);
    }
}

// An earlier export stays as it was unless the caller says it may go, and
// then it goes only for a complete new file.
void TestStationExport::anEarlierFileIsReplacedOnlyWhenToldTo() {
    QTemporaryDir dir;
    const QString path = dir.filePath("line.csv");
    const std::vector<LogEntry> log = logOf({resultOf("0-1", Outcome::Ok)});
    QCOMPARE(exportLog(log, path, ExportFormat::Csv, ExportOver::Nothing).kind,
             ExportOutcome::Kind::Written);
    QCOMPARE(contents(path), toCsv(log));

    put(path, "an earlier export\n");
    const std::vector<LogEntry> longer = logOf(everyKindOfResult());
    const ExportOutcome kept = exportLog(longer, path, ExportFormat::Csv, ExportOver::Nothing);
    QCOMPARE(kept.kind, ExportOutcome::Kind::Exists);
    QCOMPARE(kept.error, QString());
    QCOMPARE(contents(path), QByteArray("an earlier export\n"));
    QCOMPARE(entriesOf(dir.path()), QStringList{"line.csv"});

    QCOMPARE(exportLog(longer, path, ExportFormat::Csv, ExportOver::AnEarlierFile).kind,
             ExportOutcome::Kind::Written);
    QCOMPARE(contents(path), toCsv(longer));
    QCOMPARE(entriesOf(dir.path()), QStringList{"line.csv"});
}

void TestStationExport::onlyARegularFileIsWritten_data() {
    QTest::addColumn<int>("over");
    QTest::newRow("new only") << int(ExportOver::Nothing);
    QTest::newRow("replacing") << int(ExportOver::AnEarlierFile);
}

void TestStationExport::onlyARegularFileIsWritten() {
    QFETCH(int, over);
    QTemporaryDir dir;
    const QString target = dir.filePath("precious");
    put(target, "keep me\n");
    const QString link = dir.filePath("link.csv");
    QVERIFY(QFile::link(target, link));
    const QString fifo = dir.filePath("fifo.jsonl");
    QCOMPARE(::mkfifo(qPrintable(fifo), 0600), 0);
    const std::vector<LogEntry> log = logOf({resultOf("0-1", Outcome::Ok)});

    const ExportOutcome toLink = exportLog(log, link, formatForPath(link), ExportOver(over));
    QCOMPARE(toLink.kind, ExportOutcome::Kind::Failed);
    QCOMPARE(toLink.error, "Cannot write " + link +
                               ": it is a symbolic link. Choose a file in a folder you can write "
                               "to.");
    const ExportOutcome toFifo = exportLog(log, fifo, formatForPath(fifo), ExportOver(over));
    QCOMPARE(toFifo.kind, ExportOutcome::Kind::Failed);
    QCOMPARE(toFifo.error, "Cannot write " + fifo +
                               ": it is not a regular file. Choose a file in a folder you can "
                               "write to.");

    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(!QFileInfo(fifo).isFile() && QFileInfo::exists(fifo));
    QCOMPARE(contents(target), QByteArray("keep me\n"));
    QCOMPARE(entriesOf(dir.path()), (QStringList{"fifo.jsonl", "link.csv", "precious"}));
}

void TestStationExport::exportToAnUnwritablePlaceSaysSoAndWritesNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing-folder/line.csv");
    const ExportOutcome outcome = exportLog({}, path, ExportFormat::Csv, ExportOver::Nothing);
    QCOMPARE(outcome.kind, ExportOutcome::Kind::Failed);
    QVERIFY(outcome.error.contains(path));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(formatForPath("a/b.CSV"), ExportFormat::Csv);
    QCOMPARE(formatForPath("a/b.jsonl"), ExportFormat::JsonLines);
}

void TestStationExport::theProposedNameIsDated() {
    QCOMPARE(defaultExportName(QDateTime(QDate(2027, 1, 4), QTime(9, 15, 42))),
             QString("quelmar-d115-results-2027-01-04-0915.csv"));
    QCOMPARE(defaultExportName(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))),
             QString("quelmar-d115-results-2026-12-31-2359.csv"));
}

void TestStationExport::aNameWithoutExtensionGetsTheFormats_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("written");
    QTest::newRow("bare, CSV") << "/tmp/line" << int(ExportFormat::Csv) << "/tmp/line.csv";
    QTest::newRow("bare, JSON lines")
        << "/tmp/line" << int(ExportFormat::JsonLines) << "/tmp/line.jsonl";
    QTest::newRow("its own") << "/tmp/line.txt" << int(ExportFormat::Csv) << "/tmp/line.txt";
    QTest::newRow("a dot in the folder only")
        << "/home/op/v2.07/line" << int(ExportFormat::Csv) << "/home/op/v2.07/line.csv";
}

void TestStationExport::aNameWithoutExtensionGetsTheFormats() {
    QFETCH(QString, path);
    QFETCH(int, format);
    QFETCH(QString, written);
    QCOMPARE(withExtension(path, ExportFormat(format)), written);
}

QTEST_GUILESS_MAIN(TestStationExport)
#include "tst_station_export.moc"
