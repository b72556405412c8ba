// The built-in image named by its SHA-256, and checked against it: the
// program as it ships, and the same program built with a damaged copy of
// the image (data/'s test seam), which must refuse every update.
#include "cli_run.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quelmar::testing;

namespace {

constexpr int kExitDamagedImage = 8;

QString fileSha256() {
    QFile file(QStringLiteral(QUELMAR_IMAGE_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

CliRun runDamaged(const QStringList& args) {
    QProcess process;
    process.setProcessEnvironment(noDisplay());
    process.start(QStringLiteral(QUELMAR_DAMAGED_CLI_BINARY), args);
    return finishCli(process);
}

} // namespace

class TestCliImageCheck : public QObject {
    Q_OBJECT
private slots:
    void infoShowsTheSha256() {
        const CliRun run = runCli({"info"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains("sha256     " + fileSha256() + "\n"), qPrintable(run.out));
        QVERIFY(!run.out.contains("DAMAGED"));
        const std::vector<QJsonObject> json = jsonEvents(runCli({"info", "--json"}).out);
        QCOMPARE(json.size(), std::size_t{1});
        QCOMPARE(json[0]["sha256"].toString(), fileSha256());
        QCOMPARE(json[0]["intact"].toBool(false), true);
        QVERIFY(!json[0].contains("built_sha256"));
    }

    // The JSON result event and the results file's record name the image
    // written by its version, sum and SHA-256.
    void recordsNameTheImage() {
        QTemporaryDir dir;
        const QString results = dir.filePath("results.jsonl");
        const CliRun run =
            runCli({"update", "--simulate=loader,speed=10", "--json", "--results", results});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        std::vector<QJsonObject> records;
        for (const QJsonObject& event : jsonEvents(run.out)) {
            if (event["event"].toString() == "result")
                records.push_back(event);
        }
        for (const QJsonObject& record : jsonEvents(readLines(results).join('\n')))
            records.push_back(record);
        QCOMPARE(records.size(), std::size_t{2});
        for (const QJsonObject& record : records) {
            QCOMPARE(record["image_sha256"].toString(), fileSha256());
            QCOMPARE(record["image_version"].toString(), QString("2.07"));
            QCOMPARE(record["image_checksum"].toString(), QString("26F7"));
        }
    }

    // Every update command is refused before any file is opened; what
    // writes no image goes on.
    void damagedImageRefusesUpdates_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("update") << QStringList{"update", "--simulate=loader,speed=10"}
                                << kExitDamagedImage;
        QTest::newRow("update --all --loop")
            << QStringList{"update", "--all", "--loop", "--simulate=line,count=4,speed=100"}
            << kExitDamagedImage;
        QTest::newRow("update --json")
            << QStringList{"update", "--simulate=normal", "--json"} << kExitDamagedImage;
        QTest::newRow("a wrong option is still a usage error")
            << QStringList{"update", "--simulate=normal", "--json", "--quiet"} << 2;
        QTest::newRow("list") << QStringList{"list", "--simulate=normal"} << 0;
    }
    void damagedImageRefusesUpdates() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        const QString trace = dir.filePath("trace.log");
        const QString results = dir.filePath("results.jsonl");
        if (exitCode == kExitDamagedImage)
            args << "--trace" << trace << "--results" << results;
        const CliRun run = runDamaged(args);
        QVERIFY(run.finished);
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
        if (exitCode != kExitDamagedImage)
            return;
        QVERIFY2(run.err.startsWith("quelmar-d115-cli: The firmware image built into this "
                                    "program is damaged: its SHA-256 is "),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains("where the build made it " + fileSha256() +
                                  ". No controller is updated; install the program again.\n"),
                 qPrintable(run.err));
        QCOMPARE(lines(run.err).size(), 1);
        QCOMPARE(run.out, QString());
        QVERIFY(!QFile::exists(trace));
        QVERIFY(!QFile::exists(results));
    }

    // info shows what it finds, the mismatch with it, and says so in its code.
    void damagedImageInfoShowsTheMismatch() {
        const CliRun run = runDamaged({"info"});
        QCOMPARE(run.exitCode, kExitDamagedImage);
        QVERIFY2(run.out.contains("DAMAGED    the build made it " + fileSha256() +
                                  ": updates are refused\n"),
                 qPrintable(run.out));
        QVERIFY(run.out.contains("sha256     "));
        QVERIFY(!run.out.contains("sha256     " + fileSha256()));
        const CliRun json = runDamaged({"info", "--json"});
        QCOMPARE(json.exitCode, kExitDamagedImage);
        const std::vector<QJsonObject> info = jsonEvents(json.out);
        QCOMPARE(info.size(), std::size_t{1});
        QCOMPARE(info[0]["intact"].toBool(true), false);
        QCOMPARE(info[0]["built_sha256"].toString(), fileSha256());
        QCOMPARE(info[0]["sha256"].toString().size(), 64);
        QVERIFY(info[0]["sha256"].toString() != fileSha256());
    }
};

QTEST_GUILESS_MAIN(TestCliImageCheck)
#include "tst_cli_image_check.moc"
