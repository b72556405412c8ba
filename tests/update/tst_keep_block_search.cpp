// A unit's way back on another station: the results record of a unit that
// may have lost its keep block carries the block, a record is read back
// strictly, and a serial number finds one block in the journal and in
// results files, or says why none can be written.
#include "update/keep_block_search.h"
#include "update/result_record.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quelmar;
using namespace quelmar::update;
using Result = KeepBlockSearch::Result;
using JournalFiles = QList<QPair<QString, QByteArray>>; // name, text

namespace {

KeepBlockBytes filled(std::uint8_t value) {
    KeepBlockBytes bytes{};
    bytes.fill(value);
    return bytes;
}

JournalEntry block(const std::string& serial, std::uint8_t value) {
    return {"1-2", 0x3A52, 0xB115, 1765792800, filled(value), serial};
}

// A results line as a station writes it for a unit that failed after ERASE.
QByteArray recordLine(const JournalEntry& saved) {
    UnitResult r;
    r.port = "1-2";
    r.outcome = Outcome::Failed;
    r.cause = PhaseResult::failed(Phase::Data, Problem::DeviceGone, 100, 0x1F00);
    r.journalEntry = "/home/u/.local/state/quelmar-d115/keep-block-1-2";
    r.keepBlockSaved = saved;
    QJsonObject fields = resultFields(r);
    fields.insert("time", "2026-12-15T10:31:02.250Z");
    return QJsonDocument(fields).toJson(QJsonDocument::Compact);
}

void put(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestKeepBlockSearch : public QObject {
    Q_OBJECT
private slots:
    void recordCarriesTheWayBack_data();
    void recordCarriesTheWayBack();
    void recordReadStrictly_data();
    void recordReadStrictly();
    void serialFindsOneBlock_data();
    void serialFindsOneBlock();
    void recordsFileOnlyARegularFile_data();
    void recordsFileOnlyARegularFile();
};

void TestKeepBlockSearch::recordCarriesTheWayBack_data() {
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("afterErase");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<bool>("carried");
    QTest::newRow("ok") << int(Outcome::Ok) << false << false << false;
    QTest::newRow("failed after ERASE") << int(Outcome::Failed) << true << false << true;
    QTest::newRow("failed before ERASE") << int(Outcome::Failed) << false << false << false;
    QTest::newRow("keep block missing") << int(Outcome::KeepBlockMissing) << false << true << true;
    QTest::newRow("not back, keep block missing") << int(Outcome::NotBack) << false << true << true;
}

void TestKeepBlockSearch::recordCarriesTheWayBack() {
    QFETCH(int, outcome);
    QFETCH(bool, afterErase);
    QFETCH(bool, missing);
    QFETCH(bool, carried);
    UnitResult r;
    r.port = "1-2";
    r.outcome = Outcome(outcome);
    r.keepBlockMissing = missing;
    if (afterErase)
        r.journalEntry = "/state/keep-block-1-2";
    JournalEntry saved = block("QD115-SN-00317429", 0x51);
    saved.bytes[63] = 0x0A;
    r.keepBlockSaved = saved;

    const QJsonObject fields = resultFields(r);

    QCOMPARE(fields.contains("keep_block"), carried);
    if (!carried)
        return;
    const QJsonObject kept = fields["keep_block"].toObject();
    QCOMPARE(kept["serial"].toString(), "QD115-SN-00317429");
    QCOMPARE(kept["loader"].toString(), "3A52:B115");
    QCOMPARE(kept["read_at"].toString(), "2025-12-15T10:00:00Z");
    QCOMPARE(kept["bytes"].toString(), QString("51").repeated(63) + "0A");
    const auto back = keepBlockOfRecord(kept);
    QVERIFY(back);
    QCOMPARE(back->serial, saved.serial);
    QCOMPARE(back->vendorId, saved.vendorId);
    QCOMPARE(back->productId, saved.productId);
    QCOMPARE(back->savedAt, saved.savedAt);
    QVERIFY(back->bytes == saved.bytes);
}

void TestKeepBlockSearch::recordReadStrictly_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value"); // undefined: the key taken out
    QTest::addColumn<bool>("read");
    QTest::newRow("as written") << "" << QJsonValue() << true;
    QTest::newRow("no serial") << "serial" << QJsonValue(QJsonValue::Undefined) << true;
    QTest::newRow("empty serial") << "serial" << QJsonValue("") << false;
    QTest::newRow("serial not text") << "serial" << QJsonValue(417) << false;
    QTest::newRow("serial too long") << "serial" << QJsonValue(QString(127, 'S')) << false;
    QTest::newRow("no bytes") << "bytes" << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("bytes short") << "bytes" << QJsonValue(QString(126, 'A')) << false;
    QTest::newRow("bytes long") << "bytes" << QJsonValue(QString(130, 'A')) << false;
    QTest::newRow("bytes in lower case") << "bytes" << QJsonValue(QString(128, 'a')) << false;
    QTest::newRow("bytes not hex") << "bytes" << QJsonValue(QString(128, 'G')) << false;
    QTest::newRow("loader without colon") << "loader" << QJsonValue("3A52-B115") << false;
    QTest::newRow("loader short") << "loader" << QJsonValue("3A52:B11") << false;
    QTest::newRow("no time") << "read_at" << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("local time") << "read_at" << QJsonValue("2025-12-15T10:00:00") << false;
    QTest::newRow("no date") << "read_at" << QJsonValue("yesterday") << false;
    QTest::newRow("a key of another kind") << "path" << QJsonValue("/etc/passwd") << false;
}

void TestKeepBlockSearch::recordReadStrictly() {
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, read);
    QJsonObject kept = keepBlockRecord(block("SN-1", 0x51));
    if (value.isUndefined())
        kept.remove(key);
    else if (!key.isEmpty())
        kept.insert(key, value);
    QCOMPARE(keepBlockOfRecord(kept).has_value(), read);
    QVERIFY(!keepBlockOfRecord(QJsonValue("51")));
}

// Journal files (name, entry) and records files (lines) against a serial
// number: the outcome and where the block came from.
void TestKeepBlockSearch::serialFindsOneBlock_data() {
    QTest::addColumn<JournalFiles>("journal");
    QTest::addColumn<QList<QByteArray>>("records"); // one file each
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("where"); // records files as rN.jsonl:LINE

    using Files = JournalFiles;
    using Records = QList<QByteArray>;
    const auto entry = [](const JournalEntry& e) {
        return QByteArray::fromStdString(KeepBlockJournal::format(e));
    };
    const QByteArray a = recordLine(block("SN-1", 0x51));
    const QByteArray other = recordLine(block("SN-2", 0x62));
    const QByteArray erased = recordLine(block("SN-1", 0xFF));
    const QByteArray differs = recordLine(block("SN-1", 0x73));

    QTest::newRow("nothing anywhere")
        << Files{} << Records{} << int(Result::NoneFound) << QStringList{};
    QTest::newRow("one record among others") << Files{} << Records{other + "\n" + a + "\n"}
                                             << int(Result::Found) << QStringList{"r0.jsonl:2"};
    QTest::newRow("another serial only")
        << Files{} << Records{other + "\n"} << int(Result::NoneFound) << QStringList{};
    QTest::newRow("serial of another case")
        << Files{} << Records{recordLine(block("sn-1", 0x51)) + "\n"} << int(Result::NoneFound)
        << QStringList{};
    QTest::newRow("same block in two files, collected twice")
        << Files{} << Records{a + "\n", other + "\n" + a + "\n"} << int(Result::Found)
        << QStringList{"r0.jsonl:1"};
    QTest::newRow("journal entry first")
        << Files{{"keep-block-1-2", entry(block("SN-1", 0x51))}} << Records{a + "\n"}
        << int(Result::Found) << QStringList{"keep-block-1-2"};
    QTest::newRow("set-aside file of this serial")
        << Files{{"aside-keep-block-1-2-1765792900", entry(block("SN-1", 0x51))},
                 {"keep-block-1-3", entry(block("SN-2", 0x62))}}
        << Records{} << int(Result::Found) << QStringList{"aside-keep-block-1-2-1765792900"};
    QTest::newRow("two different blocks")
        << Files{} << Records{a + "\n" + differs + "\n"} << int(Result::Several)
        << QStringList{"r0.jsonl:1", "r0.jsonl:2"};
    QTest::newRow("journal and record differ")
        << Files{{"keep-block-1-2", entry(block("SN-1", 0x73))}} << Records{a}
        << int(Result::Several) << QStringList{"keep-block-1-2", "r0.jsonl:1"};
    QTest::newRow("only erased") << Files{} << Records{erased + "\n"} << int(Result::OnlyErased)
                                 << QStringList{"r0.jsonl:1"};
    QTest::newRow("erased beside a block") << Files{} << Records{erased + "\n" + a + "\n"}
                                           << int(Result::Found) << QStringList{"r0.jsonl:2"};
    QTest::newRow("line a crash cut short, then a whole one")
        << Files{} << Records{a.left(a.size() / 2) + "\n" + a} << int(Result::Found)
        << QStringList{"r0.jsonl:2"};
    QTest::newRow("a record with a damaged block")
        << Files{}
        << Records{QByteArray(a).replace("\"loader\":\"3A52:B115\"", "\"loader\":\"3a52:b115\"")}
        << int(Result::NoneFound) << QStringList{};
    QByteArray padded = a;
    padded.insert(1, "\"pad\":\"" + QByteArray(int(kLongestRecordLine), 'x') + "\",");
    QTest::newRow("over-long line skipped, the next one read")
        << Files{} << Records{padded + "\n" + differs + "\n"} << int(Result::Found)
        << QStringList{"r0.jsonl:2"};
    QTest::newRow("no keep block in an old record")
        << Files{} << Records{R"({"result":"failed","serial":"SN-1","port":"1-2"})"}
        << int(Result::NoneFound) << QStringList{};
}

void TestKeepBlockSearch::serialFindsOneBlock() {
    QFETCH(JournalFiles, journal);
    QFETCH(QList<QByteArray>, records);
    QFETCH(int, result);
    QFETCH(QStringList, where);
    QTemporaryDir dir;
    const QString folder = dir.filePath("quelmar-d115");
    QVERIFY(QDir().mkpath(folder));
    for (const auto& [name, text] : journal)
        put(folder + '/' + name, text);
    QStringList files;
    for (qsizetype i = 0; i < records.size(); ++i) {
        files << dir.filePath(QStringLiteral("r%1.jsonl").arg(i));
        put(files.back(), records[i]);
    }

    const KeepBlockSearch search = findKeepBlock("SN-1", KeepBlockJournal(folder), files);

    QCOMPARE(int(search.result), result);
    QStringList found;
    for (const KeepBlockSource& source : search.blocks)
        found << QString(source.where).remove(dir.path() + '/');
    QCOMPARE(found, where);
    if (search.result == Result::Found) {
        const KeepBlockSource& source = search.blocks.front();
        QCOMPARE(source.entry.serial, std::string("SN-1"));
        QCOMPARE(source.journalFile.empty(), !source.where.startsWith(QStringLiteral("keep")) &&
                                                 !source.where.startsWith(QStringLiteral("aside")));
    }
}

void TestKeepBlockSearch::recordsFileOnlyARegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing"
                             << "No such file or directory";
    QTest::newRow("link to a record") << "link"
                                      << "it is a symbolic link";
    QTest::newRow("FIFO") << "fifo"
                          << "it is not a regular file";
    QTest::newRow("directory") << "directory"
                               << "it is not a regular file";
}

void TestKeepBlockSearch::recordsFileOnlyARegularFile() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString real = dir.filePath("real.jsonl");
    put(real, recordLine(block("SN-1", 0x51)) + "\n");
    const QString path = dir.filePath("named.jsonl");
    if (kind == "link")
        QVERIFY(QFile::link(real, path));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
    else if (kind == "directory")
        QVERIFY(QDir().mkdir(path));

    const KeepBlockSearch search =
        findKeepBlock("SN-1", KeepBlockJournal(dir.filePath("none")), {real, path});

    QCOMPARE(int(search.result), int(Result::FileUnusable));
    QCOMPARE(search.file, path);
    QCOMPARE(search.reason, reason);
}

QTEST_GUILESS_MAIN(TestKeepBlockSearch)
#include "tst_keep_block_search.moc"
