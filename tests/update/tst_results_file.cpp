// The results file: one whole JSON line per unit, on disk before the
// result is shown, opened only as a regular file, and never a line that
// joins a fragment a crash or a full disk left.
#include "update/results_file.h"
#include "update/results_recorder.h"

#include "file_size_limit.h"
#include "support/test_files.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include <sys/stat.h>

using namespace quelmar::update;

namespace {

// A successful result with no serial number set and no cause, so a test changes only what its case
// is about. The port is the one value that differs between calls, which lets a line in the file be
// matched to its unit.
UnitResult okResult(const std::string& port) {
    UnitResult r;
    r.port = port;
    r.oldVersion = QStringLiteral("2.05");
    r.newVersion = QStringLiteral("2.07");
    r.outcome = Outcome::Ok;
    r.seconds = 15.62;
    return r;
}

const QString kSha256 =
    QStringLiteral("13c74a74567c21586d6ec3dbe0cd96dd8fa5b17abe4f7e73de6eb2733febaeac");
const ResultsContext kContext{QStringLiteral("quelmar-d115-cli"),
                              QStringLiteral("bench-3"),
                              {QStringLiteral("26F7"), QStringLiteral("2.07"), kSha256}};

// Reads the file afresh by its path on each call. A file that ends in a newline would split into
// one empty piece too many; skipping empty parts makes the size the number of non-empty lines.
QStringList linesOf(const QString& path) {
    return QString::fromUtf8(quelmar::testing::readAll(path)).split('\n', Qt::SkipEmptyParts);
}

// A fragment such as `{"port":"0-2","res` fails to parse. The object check also turns down valid
// JSON of another kind, such as an array.
bool isRecord(const QString& line) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
    return error.error == QJsonParseError::NoError && doc.isObject();
}

// Shows a result only after checking that the file already holds it.
class CheckingObserver : public GangObserver {
public:
    explicit CheckingObserver(QString path) : path_(std::move(path)) {}
    void unitPlugged(const std::string&, UnitMode, const QString&) override {}
    void unitClaimed(const std::string&, UnitMode, const QString&, const QString&) override {}
    void unitPhase(const std::string&, Phase) override {}
    void unitProgress(const std::string&, double, double) override {}
    void unitNotice(const std::string&, const Notice&) override {}
    void unitCameBack(const std::string&, const QString&) override {}
    // Runs at the moment a result is shown, so what it reads is what a crash right then would
    // leave. It adds one entry for every call, true or false, so the vector's size also counts the
    // results shown.
    void unitResult(const UnitResult& result) override {
        const QStringList lines = linesOf(path_);
        // The empty check must come first, because `last()` must not be called on an empty list.
        // The search text has no space after the colon, so it matches compact JSON only.
        onDiskWhenShown.push_back(
            !lines.isEmpty() &&
            lines.last().contains("\"port\":\"" + QString::fromStdString(result.port)));
    }
    void runProblem(const RunProblem&) override {}
    std::vector<bool> onDiskWhenShown;

private:
    QString path_;
};

} // namespace

class TestResultsFile : public QObject {
    Q_OBJECT
private slots:
    void recordHoldsTheResultAndTheRun_data();
    void recordHoldsTheResultAndTheRun();
    void onlyARegularFileIsOpened_data();
    void onlyARegularFileIsOpened();
    void appendsToWhatIsThere();
    void tornTailStaysItsOwnLine();
    void lineCutByAFullDiskIsNotJoined();
    void resultIsOnDiskBeforeItIsShown();
    void defaultFileIsDatedInTheStateFolder();
};

void TestResultsFile::recordHoldsTheResultAndTheRun_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("failed");
    QTest::newRow("ok without a serial number") << "" << false;
    QTest::newRow("ok with a serial number") << "D115-000417" << false;
    QTest::newRow("failed") << "D115-000418" << true;
}

void TestResultsFile::recordHoldsTheResultAndTheRun() {
    QFETCH(QString, serial);
    QFETCH(bool, failed);
    UnitResult r = okResult("1-2.3");
    r.serial = serial;
    if (failed) {
        r.outcome = Outcome::Failed;
        r.cause = PhaseResult::failed(Phase::Write, Problem::DeviceGone, 100, 0x1F00);
    }
    const QDateTime when(QDate(2026, 12, 15), QTime(10, 31, 2, 250), Qt::UTC);
    const QJsonObject record = resultsRecord(r, when, kContext);

    QCOMPARE(record["time"].toString(), "2026-12-15T10:31:02.250Z");
    QCOMPARE(record["port"].toString(), "1-2.3");
    QCOMPARE(record["result"].toString(), failed ? "failed" : "ok");
    QCOMPARE(record["old_version"].toString(), "2.05");
    QCOMPARE(record["image_version"].toString(), "2.07");
    QCOMPARE(record["image_checksum"].toString(), "26F7");
    QCOMPARE(record["image_sha256"].toString(), kSha256);
    QCOMPARE(record["host"].toString(), "bench-3");
    QCOMPARE(record["program"].toString(), "quelmar-d115-cli");
    // Absent, not empty, when the unit gave none.
    QCOMPARE(record.contains("serial"), !serial.isEmpty());
    QCOMPARE(record["serial"].toString(), serial);
    QCOMPARE(record.contains("address"), failed);
    if (failed)
        QCOMPARE(record["address"].toString(), "0x1F00");
}

void TestResultsFile::onlyARegularFileIsOpened_data() {
    QTest::addColumn<bool>("fifo"); // else a link to another file
    QTest::addColumn<QString>("reason");
    QTest::newRow("link planted to another file") << false << "it is a symbolic link";
    QTest::newRow("FIFO without a reader") << true << "it is not a regular file";
}

// The path already exists as something other than a regular file when `open` is called. It must be
// refused with the exact reason and leave the object closed. A plain blocking open of a FIFO for
// writing would wait for a reader and hang the test.
void TestResultsFile::onlyARegularFileIsOpened() {
    QFETCH(bool, fifo);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("results.jsonl");
    const QString target = dir.filePath("precious");
    QVERIFY(quelmar::testing::writeAll(target, "keep me\n"));
    if (fifo)
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
    else
        QVERIFY(QFile::link(target, path));
    ResultsFile file;
    QString error;
    QVERIFY(!file.open(path, error));
    QCOMPARE(error, reason);
    QVERIFY(!file.isOpen());
    // Had the link been followed, a truncation or an added line would show in the target.
    QCOMPARE(quelmar::testing::readAll(target), QByteArray("keep me\n"));
}

void TestResultsFile::appendsToWhatIsThere() {
    QTemporaryDir dir;
    const QString path = dir.filePath("results.jsonl");
    // Each pass uses a new `ResultsFile`, so the second open meets a file that already holds a
    // line and must neither empty it nor write over it.
    for (const char* port : {"0-1", "0-2"}) {
        ResultsFile file;
        QString error;
        QVERIFY2(file.open(path, error), qPrintable(error));
        QVERIFY2(
            file.append(resultsRecord(okResult(port), QDateTime::currentDateTimeUtc(), kContext),
                        error),
            qPrintable(error));
    }
    const QStringList lines = linesOf(path);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].contains("\"port\":\"0-1\"") && lines[1].contains("\"port\":\"0-2\""));
}

void TestResultsFile::tornTailStaysItsOwnLine() {
    QTemporaryDir dir;
    const QString path = dir.filePath("results.jsonl");
    const QByteArray whole = "{\"port\":\"0-1\",\"result\":\"ok\"}\n";
    // No newline at the end: this is what a write stopped halfway leaves behind.
    const QByteArray torn = "{\"port\":\"0-2\",\"res";
    QVERIFY(quelmar::testing::writeAll(path, whole + torn));

    ResultsFile file;
    QString error;
    QVERIFY(file.open(path, error));
    QVERIFY(file.append(resultsRecord(okResult("0-3"), QDateTime::currentDateTimeUtc(), kContext),
                        error));
    const QStringList lines = linesOf(path);
    // Three lines means that the fragment was closed off before the new record. Joined to it, the
    // record for 0-3 would make a second line that does not parse, and the result would be lost.
    QCOMPARE(lines.size(), 3);
    QVERIFY(isRecord(lines[0]));
    // The fragment stays byte for byte; it is neither removed nor repaired.
    QCOMPARE(lines[1], QString::fromUtf8(torn));
    QVERIFY(!isRecord(lines[1]));
    QVERIFY(isRecord(lines[2]) && lines[2].contains("\"port\":\"0-3\""));
}

// Here the fragment comes from a failed append on the same open object, whereas in the torn tail
// test it is there before the file is opened.
void TestResultsFile::lineCutByAFullDiskIsNotJoined() {
    QTemporaryDir dir;
    const QString path = dir.filePath("results.jsonl");
    ResultsFile file;
    QString error;
    QVERIFY(file.open(path, error));
    const auto record = [](const char* port) {
        return resultsRecord(okResult(port), QDateTime::currentDateTimeUtc(), kContext);
    };
    QVERIFY(file.append(record("0-1"), error));
    const qint64 first = QFileInfo(path).size();
    {
        // Room for half a line more: the second record is cut short.
        quelmar::testing::FileSizeLimit limit(static_cast<rlim_t>(first + first / 2));
        // If the first line took 200 bytes, the limit would be 300 and leave 100 for the second.
        // Without an active limit the second append would succeed and no fragment would arise.
        QVERIFY(limit.active());
        QVERIFY(!file.append(record("0-2"), error));
        QVERIFY2(error.contains("too large"), qPrintable(error));
    }
    // The limit ended with the block above, so there is room again, and the append must now first
    // end the cut line.
    QVERIFY2(file.append(record("0-3"), error), qPrintable(error));

    const QStringList lines = linesOf(path);
    QCOMPARE(lines.size(), 3);
    QVERIFY(isRecord(lines[0]));
    QVERIFY(!isRecord(lines[1]));
    QVERIFY(isRecord(lines[2]) && lines[2].contains("\"port\":\"0-3\""));
}

void TestResultsFile::resultIsOnDiskBeforeItIsShown() {
    QTemporaryDir dir;
    const QString path = dir.filePath("results.jsonl");
    ResultsFile file;
    QString error;
    QVERIFY(file.open(path, error));
    CheckingObserver shown(path);
    std::vector<QString> failures;
    // The recorder stands between the run and the observer: it appends the result, then passes it
    // on. The callback gets the reason when the append fails.
    ResultsRecorder recorder(
        shown, file, kContext,
        [&failures](const UnitResult&, const QString& reason) { failures.push_back(reason); });
    recorder.unitResult(okResult("0-1"));
    recorder.unitResult(okResult("0-2"));
    QCOMPARE(shown.onDiskWhenShown, (std::vector<bool>{true, true}));
    QVERIFY(failures.empty());

    // A result that cannot be written is still shown, and its failure told.
    file = ResultsFile();
    // The recorder works on the same `file` object, which was just replaced by one that is not
    // open, so this append must fail.
    recorder.unitResult(okResult("0-3"));
    QCOMPARE(shown.onDiskWhenShown.size(), std::size_t(3));
    QCOMPARE(failures.size(), std::size_t(1));
}

void TestResultsFile::defaultFileIsDatedInTheStateFolder() {
    QTemporaryDir dir;
    // The variable holds for the whole process and keeps the default path inside the temporary
    // folder, away from the user's own state folder.
    qputenv("XDG_STATE_HOME", dir.path().toUtf8());
    QCOMPARE(defaultResultsPath(QDate(2026, 12, 15)),
             dir.path() + "/quelmar-d115/results-2026-12-15.jsonl");
    // The station's folder may not be there yet.
    ResultsFile file;
    QString error;
    // The third argument lets `open` create the missing folder; the other tests leave it out
    // because their folder exists.
    QVERIFY2(file.open(defaultResultsPath(QDate(2026, 12, 15)), error, true), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestResultsFile)
#include "tst_results_file.moc"
