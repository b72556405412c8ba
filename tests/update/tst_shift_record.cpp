// A station's shift in its results file: the operator, lot and work order
// checked before a record carries them and present only when set, the
// shift's own record with its outcomes by kind, and a reader of result
// records (the keep-block search) that passes the shift's record by.
#include "update/keep_block_search.h"
#include "update/result_record.h"
#include "update/results_file.h"
#include "update/shift_record.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace quelmar::update;

namespace {

const ResultsContext kStation{QStringLiteral("quelmar-d115-station"),
                              QStringLiteral("line-2"),
                              {QStringLiteral("26F7"), QStringLiteral("2.07"),
                               QStringLiteral("13c74a74567c21586d6ec3dbe0cd96dd8fa5b17abe4f7e73"
                                              "de6eb2733febaeac")}};

Tally tallyOf(std::initializer_list<Outcome> outcomes) {
    Tally t;
    for (const Outcome o : outcomes)
        t.add(o);
    return t;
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

} // namespace

class TestShiftRecord : public QObject {
    Q_OBJECT
private slots:
    void fieldValuesAreChecked_data();
    void fieldValuesAreChecked();
    void resultRecordsCarryTheFieldsOnlyWhenSet();
    void theShiftsRecordSummarisesIt();
    void theKeepBlockSearchPassesTheShiftsRecordBy();
};

void TestShiftRecord::fieldValuesAreChecked_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("character");
    using Kind = ShiftFieldProblem::Kind;
    const auto fine = static_cast<int>(Kind::None);
    QTest::newRow("not set") << QString() << fine << 0u;
    QTest::newRow("a name") << QStringLiteral("A. Smith") << fine << 0u;
    QTest::newRow("letters of any script") << QStringLiteral("Zoë Łukasz 山田") << fine << 0u;
    QTest::newRow("a path's characters stay text")
        << QStringLiteral("../../etc/passwd \"quoted\" \\") << fine << 0u;
    QTest::newRow("64 characters") << QString(64, QLatin1Char('x')) << fine << 0u;
    QTest::newRow("64 characters beyond 16 bits")
        << QString::fromUcs4(std::u32string(64, U'\U0001F600').c_str(), 64) << fine << 0u;
    QTest::newRow("65 characters")
        << QString(65, QLatin1Char('x')) << static_cast<int>(Kind::TooLong) << 0u;
    const auto control = static_cast<int>(Kind::ControlCharacter);
    QTest::newRow("a line break") << QStringLiteral("A\nB") << control << 0x0Au;
    QTest::newRow("a tab") << QStringLiteral("A\tB") << control << 0x09u;
    QTest::newRow("a direction override") << QStringLiteral("A\u202EB") << control << 0x202Eu;
    QTest::newRow("half a surrogate pair")
        << QString(QChar(0xD83D)) + QStringLiteral("x") << static_cast<int>(Kind::NotText) << 0u;
}

void TestShiftRecord::fieldValuesAreChecked() {
    QFETCH(QString, value);
    QFETCH(int, kind);
    QFETCH(uint, character);
    const ShiftFieldProblem problem = shiftFieldProblem(value);
    QCOMPARE(static_cast<int>(problem.kind), kind);
    QCOMPARE(static_cast<uint>(problem.character), character);
}

void TestShiftRecord::resultRecordsCarryTheFieldsOnlyWhenSet() {
    UnitResult r;
    r.port = "1-2";
    r.outcome = Outcome::Ok;
    const QDateTime time = QDateTime::fromSecsSinceEpoch(1767500000, Qt::UTC);
    const QJsonObject plain = resultsRecord(r, time, kStation);
    for (const char* key : {"operator", "lot", "work_order"})
        QVERIFY2(!plain.contains(key), key);

    ResultsContext context = kStation;
    // Outside input stays one JSON string, whatever it holds.
    context.shift = {QStringLiteral("O'Brien \"Al\" \\ {\"result\":\"ok\"}"), QString(),
                     QStringLiteral("WO-5")};
    const QByteArray line =
        QJsonDocument(resultsRecord(r, time, context)).toJson(QJsonDocument::Compact);
    const QJsonObject back = QJsonDocument::fromJson(line).object();
    QCOMPARE(back.value("operator").toString(), context.shift.operatorName);
    QCOMPARE(back.value("work_order").toString(), QStringLiteral("WO-5"));
    QVERIFY(!back.contains("lot"));
    QCOMPARE(back.value("result").toString(), QStringLiteral("ok"));
}

void TestShiftRecord::theShiftsRecordSummarisesIt() {
    ShiftSummary shift;
    shift.start = QDateTime::fromString("2027-01-04T06:00:00.000Z", Qt::ISODateWithMs);
    shift.end = QDateTime::fromString("2027-01-04T14:00:00.500Z", Qt::ISODateWithMs);
    shift.tally =
        tallyOf({Outcome::Ok, Outcome::Ok, Outcome::UpToDate, Outcome::Failed,
                 Outcome::KeepBlockMissing, Outcome::NotBack, Outcome::NoAccess, Outcome::Busy});
    shift.ports = {{"1-2", tallyOf({Outcome::Ok, Outcome::Ok, Outcome::UpToDate})},
                   {"1-10", tallyOf({Outcome::Failed, Outcome::Ok})}};
    shift.fields.lot = QStringLiteral("L-17");
    const QJsonObject record = shiftRecord(shift, ShiftEnd::NewShift, kStation);

    QCOMPARE(record.value("event").toString(), QStringLiteral("shift"));
    QVERIFY2(!record.contains("result"), "a reader of result records must not take it for one");
    QCOMPARE(record.value("start").toString(), QStringLiteral("2027-01-04T06:00:00.000Z"));
    QCOMPARE(record.value("end").toString(), QStringLiteral("2027-01-04T14:00:00.500Z"));
    QCOMPARE(record.value("time"), record.value("end"));
    QCOMPARE(record.value("ended_by").toString(), QStringLiteral("new-shift"));
    QCOMPARE(shiftRecord(shift, ShiftEnd::Closed, kStation).value("ended_by").toString(),
             QStringLiteral("closed"));
    QCOMPARE(record.value("units").toInt(), 8);
    QCOMPARE(record.value("yield").toDouble(), 0.375); // ok and up to date: 3 of 8
    const QJsonObject outcomes = record.value("outcomes").toObject();
    QSet<QString> words;
    for (const Outcome o : {Outcome::Ok, Outcome::UpToDate, Outcome::Failed, Outcome::NotBack,
                            Outcome::NoAccess, Outcome::KeepBlockMissing, Outcome::Busy}) {
        words << outcomeWord(o);
        QVERIFY2(outcomes.value(outcomeWord(o)).toInt() == (o == Outcome::Ok ? 2 : 1),
                 qPrintable(outcomeWord(o)));
    }
    const QStringList keys = outcomes.keys();
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()), words);
    const QJsonArray ports = record.value("ports").toArray();
    QCOMPARE(ports.size(), 2);
    QCOMPARE(ports[0].toObject(), (QJsonObject{{"port", "1-2"}, {"units", 3}, {"yield", 1.0}}));
    QCOMPARE(ports[1].toObject(), (QJsonObject{{"port", "1-10"}, {"units", 2}, {"yield", 0.5}}));
    QCOMPARE(record.value("lot").toString(), QStringLiteral("L-17"));
    QVERIFY(!record.contains("operator"));
    QVERIFY(!record.contains("work_order"));
    QCOMPARE(record.value("image_sha256").toString(), kStation.image.sha256);
    QCOMPARE(record.value("program").toString(), kStation.program);
    QCOMPARE(record.value("host").toString(), kStation.host);

    QCOMPARE(yieldOf(Tally{}), 0.0);
    QCOMPARE(yieldOf(tallyOf({Outcome::Ok, Outcome::Ok, Outcome::Failed})), 2.0 / 3);
}

void TestShiftRecord::theKeepBlockSearchPassesTheShiftsRecordBy() {
    QTemporaryDir dir;
    const QString path = dir.filePath("results-2027-01-04.jsonl");
    ResultsFile file;
    QString error;
    QVERIFY2(file.open(path, error), qPrintable(error));

    UnitResult failed;
    failed.port = "1-2";
    failed.serial = QStringLiteral("SN-1");
    failed.outcome = Outcome::Failed;
    failed.cause = PhaseResult::failed(Phase::Data, Problem::DeviceGone, 100, 0x1F00);
    failed.journalEntry = QStringLiteral("keep-block-1-2");
    KeepBlockBytes bytes{};
    bytes.fill(0x5A);
    failed.keepBlockSaved = JournalEntry{"1-2", 0x3A52, 0xB115, 1767500000, bytes, "SN-1"};
    ResultsContext context = kStation;
    context.shift.operatorName = QStringLiteral("SN-1"); // a name that reads as the serial
    const QDateTime time = QDateTime::fromSecsSinceEpoch(1767500000, Qt::UTC);
    QVERIFY2(file.append(resultsRecord(failed, time, context), error), qPrintable(error));
    ShiftSummary shift{
        time, time.addSecs(60), tallyOf({Outcome::Failed}), {{"1-2", {}}}, context.shift};
    QVERIFY2(file.append(shiftRecord(shift, ShiftEnd::Closed, context), error), qPrintable(error));

    const QList<QJsonObject> records = recordsIn(path);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].value("operator").toString(), QStringLiteral("SN-1"));
    QCOMPARE(records[1].value("event").toString(), QStringLiteral("shift"));

    const KeepBlockSearch search =
        findKeepBlock("SN-1", KeepBlockJournal(dir.filePath("no-journal")), {path});
    QCOMPARE(search.result, KeepBlockSearch::Result::Found);
    QCOMPARE(search.blocks.size(), std::size_t(1));
    QCOMPARE(search.blocks[0].entry.bytes, bytes);
    QCOMPARE(search.blocks[0].where, path + QStringLiteral(":1"));
}

QTEST_GUILESS_MAIN(TestShiftRecord)
#include "tst_shift_record.moc"
