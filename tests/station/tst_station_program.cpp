// The station program as a person or a desktop starts it: its options are
// read before the window system starts, so help, the version and wrong
// options need no display.
#include "support/program_output.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using quelmar::testing::programText;

class TestStationProgram : public QObject {
    Q_OBJECT
private slots:
    void optionsNeedNoDisplay_data();
    void optionsNeedNoDisplay();
    void refusedResultsFileLeavesTheTrace();
};

void TestStationProgram::optionsNeedNoDisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutPart");
    QTest::addColumn<QString>("stderrPart");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "--simulate[=SCENARIO]"
                          << "";
    QTest::newRow("version") << QStringList{"--version"} << 0
                             << "quelmar-d115-station " QUELMAR_VERSION "\n"
                             << "";
    QTest::newRow("unknown scenario") << QStringList{"--simulate=bogus,count=8"} << 2 << ""
                                      << "known scenarios: absent, normal, loader";
    QTest::newRow("count out of range") << QStringList{"--simulate=normal,count=99"} << 2 << ""
                                        << "In scenario 'normal,count=99': count must be 1 to 32";
    QTest::newRow("trailing comma") << QStringList{"--simulate=normal,count=8,"} << 2 << ""
                                    << "an empty option (a comma too many); options are count=N "
                                       "(1 to 32), unit=K (1 to N), speed=S (1 to 100)";
    QTest::newRow("unit beyond count")
        << QStringList{"--simulate=unplug-write,count=4,unit=5"} << 2 << ""
        << "unit must be 1 to the count (4)";
    QTest::newRow("help names the scenario options")
        << QStringList{"--help"} << 0 << "NAME[,count=N][,unit=K][,speed=S]"
        << "";
    QTest::newRow("help names where results go") << QStringList{"--help"} << 0 << "--results"
                                                 << "";
    QTest::newRow("help names the shift's fields")
        << QStringList{"--help"} << 0 << "--work-order <ORDER>"
        << "";
    QTest::newRow("an operator too long for a record")
        << QStringList{"--simulate=absent", "--operator", QString(65, QLatin1Char('x'))} << 2 << ""
        << "--operator cannot be used: longer than 64 characters";
    QTest::newRow("a lot with a line break")
        << QStringList{"--simulate=absent", "--lot", "L-17\nL-18"} << 2 << ""
        << "--lot cannot be used: holds a control character (U+000A)";
    QTest::newRow("simulate twice") << QStringList{"--simulate", "--simulate=loader"} << 2 << ""
                                    << "--simulate is given more than once";
    QTest::newRow("results file that cannot be written")
        << QStringList{"--simulate=absent", "--results", "/dev/full"} << 2 << ""
        << "cannot write the results to /dev/full: it is not a regular file";
    QTest::newRow("trace file that cannot be written")
        << QStringList{"--simulate=absent", "--trace", "/nonexistent-dir/t.log"} << 2 << ""
        << "/nonexistent-dir/t.log";
    QTest::newRow("stray argument") << QStringList{"normal"} << 2 << ""
                                    << "Unexpected argument";
    QTest::newRow("unknown option") << QStringList{"--loop"} << 2 << ""
                                    << "loop";
}

void TestStationProgram::optionsNeedNoDisplay() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutPart);
    QFETCH(QString, stderrPart);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUELMAR_STATION_BINARY), args);
    QVERIFY(process.waitForFinished(60000));
    const QString out = programText(process.readAllStandardOutput());
    const QString err = programText(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == exitCode, qPrintable(err));
    QVERIFY2(out.contains(stdoutPart), qPrintable(out));
    QVERIFY2(err.contains(stderrPart), qPrintable(err));
    if (exitCode == 2)
        QVERIFY2(err.startsWith("quelmar-d115-station: "), qPrintable(err));
}

void TestStationProgram::refusedResultsFileLeavesTheTrace() {
    QTemporaryDir dir;
    const QString trace = dir.filePath("t.log");
    const QByteArray earlier = "12 NOTE 3A52:B115 the trace of an earlier run\n";
    {
        QFile file(trace);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    const QString link = dir.filePath("results.jsonl");
    QVERIFY(QFile::link(dir.filePath("elsewhere"), link));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUELMAR_STATION_BINARY),
                  {"--simulate=absent", "--trace", trace, "--results", link});
    QVERIFY(process.waitForFinished(60000));
    const QString err = programText(process.readAllStandardError());
    QVERIFY2(process.exitCode() == 2, qPrintable(err));
    QVERIFY2(err.contains(link + ": it is a symbolic link"), qPrintable(err));
    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
    QVERIFY(!QFileInfo::exists(dir.filePath("elsewhere")));
}

QTEST_GUILESS_MAIN(TestStationProgram)
#include "tst_station_program.moc"
