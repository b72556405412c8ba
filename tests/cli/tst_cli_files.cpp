// The files quelmar-d115-cli writes at a path the user names, run as a
// program: the trace, the results file and the dump refuse what is no
// regular file, a refused option or file leaves every other file as it was,
// a trace that cannot be written is told once, ends at a whole line and
// never stops an update, and a run killed mid-way leaves whole result
// lines, every shown one among them.
#include "cli_run.h"
#include "cli_signal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <set>

using namespace quelmar::testing;

namespace {

// Far beyond a refusal, which takes no wait at all; short of the run limit,
// so that a program blocked on a FIFO shows as a failure, not a hang.
constexpr int kRefusalLimitMs = 60000;

enum class Kind { Link, Fifo, Device };

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestCliFiles : public QObject {
    Q_OBJECT
private slots:
    void onlyARegularFileIsWritten_data();
    void onlyARegularFileIsWritten();
    void dumpReplacesOnlyARegularFile_data();
    void dumpReplacesOnlyARegularFile();
    void refusalLeavesTheTraceAsItWas_data();
    void refusalLeavesTheTraceAsItWas();
    void failedTraceIsToldOnceAndTheUpdateGoesOn();
    void killedRunLeavesWholeLinesWithEveryShownResult();
};

void TestCliFiles::onlyARegularFileIsWritten_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    for (const char* option : {"--trace", "--results"}) {
        QTest::addRow("%s: link planted to another file", option)
            << option << int(Kind::Link) << "it is a symbolic link";
        QTest::addRow("%s: FIFO without a reader", option)
            << option << int(Kind::Fifo) << "it is not a regular file";
        QTest::addRow("%s: /dev/full", option)
            << option << int(Kind::Device) << "it is not a regular file";
    }
}

void TestCliFiles::onlyARegularFileIsWritten() {
    QFETCH(QString, option);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath("out");
    const QString target = dir.filePath("precious");
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me\n");
    }
    if (Kind(kind) == Kind::Link)
        QVERIFY(QFile::link(target, path));
    else if (Kind(kind) == Kind::Fifo)
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
    else
        path = "/dev/full";

    const CliRun run =
        runCli({"update", "--simulate=normal,speed=20", option, path}, kRefusalLimitMs);
    QVERIFY2(run.finished, "the program blocked at start");
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(path + ": " + reason), qPrintable(run.err));
    QCOMPARE(contentsOf(target), QByteArray("keep me\n"));
}

void TestCliFiles::dumpReplacesOnlyARegularFile_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("link planted to another file") << int(Kind::Link) << "it is a symbolic link";
    QTest::newRow("FIFO") << int(Kind::Fifo) << "it is not a regular file";
    QTest::newRow("device node") << int(Kind::Device) << "it is not a regular file";
}

void TestCliFiles::dumpReplacesOnlyARegularFile() {
    QFETCH(int, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("dump.bin");
    const QString target = dir.filePath("precious");
    QVERIFY(put(target, "keep me\n"));
    if (Kind(kind) == Kind::Link) {
        QVERIFY(QFile::link(target, path));
    } else if (Kind(kind) == Kind::Fifo) {
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
    } else {
        // A node of its own (the one /dev/full is): a dump that replaced it
        // costs the machine nothing.
        if (::geteuid() != 0)
            QSKIP("making a device node needs root");
        QCOMPARE(::mknod(qPrintable(path), S_IFCHR | 0600, makedev(1, 7)), 0);
    }
    struct stat before {};
    QCOMPARE(::lstat(qPrintable(path), &before), 0);

    const CliRun run = runCli({"dump", path, "--simulate=normal,speed=20"}, kRefusalLimitMs);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("cannot write the dump to " + path + ": " + reason),
             qPrintable(run.err));
    // Refused before the controller is read.
    QVERIFY2(!run.out.contains("dump 10%"), qPrintable(run.out));
    struct stat after {};
    QCOMPARE(::lstat(qPrintable(path), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(contentsOf(target), QByteArray("keep me\n"));

    // A regular file is replaced whole: all 14,336 bytes.
    const QString regular = dir.filePath("regular.bin");
    QVERIFY(put(regular, QByteArray(20000, 'x')));
    const CliRun dumped = runCli({"dump", regular, "--quiet", "--simulate=normal,speed=100"});
    QCOMPARE(dumped.exitCode, 0);
    QCOMPARE(QFileInfo(regular).size(), qint64(14336));
}

void TestCliFiles::refusalLeavesTheTraceAsItWas_data() {
    QTest::addColumn<QStringList>("args"); // TRACE and LINK stand for the paths
    QTest::addColumn<QString>("refusal");
    QTest::newRow("--results at a link")
        << QStringList{"update", "--trace", "TRACE", "--results", "LINK"}
        << "Cannot write the results to LINK: it is a symbolic link.";
    QTest::newRow("--keep-block-from without such an entry")
        << QStringList{"update", "--trace",           "TRACE",         "--port",
                       "0-1",    "--keep-block-from", "keep-block-9-9"}
        << "Cannot use keep-block-9-9: ";
    QTest::newRow("dump to a link") << QStringList{"dump", "LINK", "--trace", "TRACE"}
                                    << "cannot write the dump to LINK: it is a symbolic link.";
    QTest::newRow("--results in a missing folder")
        << QStringList{"update", "--results", "MISSING/r.jsonl", "--trace", "TRACE"}
        << "Cannot write the results to MISSING/r.jsonl: No such file or directory.";
}

void TestCliFiles::refusalLeavesTheTraceAsItWas() {
    QFETCH(QStringList, args);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString trace = dir.filePath("t.log");
    const QString link = dir.filePath("link");
    const QByteArray earlier = "12 NOTE 3A52:B115 the trace of an earlier run\n";
    QVERIFY(put(trace, earlier));
    QVERIFY(QFile::link(dir.filePath("precious"), link));
    for (QString& arg : args)
        arg.replace("TRACE", trace).replace("LINK", link).replace("MISSING", dir.filePath("no"));
    refusal.replace("LINK", link).replace("MISSING", dir.filePath("no"));
    args << "--simulate=normal,speed=20";

    QProcess process;
    QProcessEnvironment env = noDisplay();
    env.insert("XDG_STATE_HOME", dir.filePath("state"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUELMAR_CLI_BINARY), args);
    const CliRun run = finishCli(process, kRefusalLimitMs);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(refusal), qPrintable(run.err));
    QCOMPARE(contentsOf(trace), earlier);
    QVERIFY(!QFileInfo::exists(dir.filePath("precious")));
}

void TestCliFiles::failedTraceIsToldOnceAndTheUpdateGoesOn() {
    QTemporaryDir dir;
    const QString trace = dir.filePath("t.log");
    QProcess process;
    // The disk is full after a few lines: a small file size limit, which
    // the child keeps across exec, as does an ignored SIGXFSZ.
    process.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    QProcessEnvironment env = noDisplay();
    env.insert("XDG_STATE_HOME", dir.filePath("state"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUELMAR_CLI_BINARY),
                  {"update", "--simulate=normal,speed=20", "--trace", trace});
    const CliRun run = finishCli(process);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(" 0-1 2.05 -> 2.07 ok "), qPrintable(run.out));
    QCOMPARE(run.err.count(" is incomplete: "), 1);
    QVERIFY2(run.err.contains("quelmar-d115-cli: The trace " + trace +
                              " is incomplete: File too large. The update goes on without it."),
             qPrintable(run.err));
    QVERIFY(QFileInfo(trace).size() <= 4096);
    // It ends at its last whole line: each report line carries all 65 bytes.
    const QByteArray bytes = contentsOf(trace);
    QVERIFY(!bytes.isEmpty());
    QVERIFY2(bytes.endsWith('\n'), bytes.right(80).constData());
    const QRegularExpression report(
        QStringLiteral("^\\d+ (OUT|IN) [0-9A-F]{4}:[0-9A-F]{4}( [0-9A-F]{2}){65}$"));
    for (const QString& line : QString::fromLatin1(bytes).split('\n', Qt::SkipEmptyParts)) {
        if (line.contains(" OUT ") || line.contains(" IN "))
            QVERIFY2(report.match(line).hasMatch(), qPrintable(line));
    }
}

void TestCliFiles::killedRunLeavesWholeLinesWithEveryShownResult() {
    QTemporaryDir dir;
    const QString results = dir.filePath("results.jsonl");
    // What a crash of an earlier run left: a line cut short.
    const QByteArray torn = "{\"time\":\"2026-12-15T10:31:02.250Z\",\"port\":\"9-9\",\"res";
    {
        QFile file(results);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(torn);
    }
    QProcess process;
    QProcessEnvironment env = noDisplay();
    env.insert("XDG_STATE_HOME", dir.filePath("state"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUELMAR_CLI_BINARY),
                  {"update", "--loop", "--all", "--json", "--simulate=normal,count=8,speed=10",
                   "--results", results});
    QVERIFY(process.waitForStarted());

    // Killed as soon as the first results are shown, while others are
    // being written.
    QString out;
    std::set<QString> shownPorts;
    QElapsedTimer waited;
    waited.start();
    while (shownPorts.size() < 2 && waited.elapsed() < kRunLimitMs) {
        process.waitForReadyRead(1000);
        out += QString::fromUtf8(process.readAllStandardOutput());
        for (const QJsonObject& event : jsonEvents(out)) {
            if (event["event"].toString() == "result")
                shownPorts.insert(event["port"].toString());
        }
    }
    QVERIFY(signalCli(process, SIGKILL));
    process.waitForFinished(30000);
    QVERIFY2(shownPorts.size() >= 2, qPrintable(out));

    const QStringList lines = readLines(results);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), QString::fromUtf8(torn));
    std::set<QString> recordedPorts;
    std::map<QString, QString> serialOfPort;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(lines[i].toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError && doc.isObject(), qPrintable(lines[i]));
        QCOMPARE(doc.object()["program"].toString(), "quelmar-d115-cli");
        QCOMPARE(doc.object()["result"].toString(), "ok");
        recordedPorts.insert(doc.object()["port"].toString());
        // Each unit by the serial number its controller lists.
        const QString serial = doc.object()["serial"].toString();
        QVERIFY2(serial.startsWith("QD115-SN-"), qPrintable(lines[i]));
        serialOfPort[doc.object()["port"].toString()] = serial;
    }
    std::set<QString> serials;
    for (const auto& [port, serial] : serialOfPort)
        serials.insert(serial);
    QCOMPARE(serials.size(), serialOfPort.size());
    for (const QString& port : shownPorts)
        QVERIFY2(recordedPorts.count(port) == 1, qPrintable(port));
}

QTEST_GUILESS_MAIN(TestCliFiles)
#include "tst_cli_files.moc"
