// The command line of quelmar-d115-cli: what is accepted, what is refused.
#include "cli/exit_codes.h"
#include "cli/options.h"

#include <QtTest>

using namespace quelmar::cli;

class TestCliOptions : public QObject {
    Q_OBJECT
private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
};

void TestCliOptions::accepted_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("wait");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("simulate");

    QTest::newRow("plain update") << QStringList{"update"} << int(Command::Update) << 0 << false
                                  << ""
                                  << "";
    QTest::newRow("wait with seconds")
        << QStringList{"update", "--wait", "30"} << int(Command::Update) << 30 << false << ""
        << "";
    QTest::newRow("wait of the longest") << QStringList{"update", "--wait", "2073600"}
                                         << int(Command::Update) << 2073600 << false << ""
                                         << "";
    QTest::newRow("wait alone waits for ever")
        << QStringList{"update", "--wait"} << int(Command::Update) << kWaitForever << false << ""
        << "";
    QTest::newRow("wait alone before another option")
        << QStringList{"update", "--wait", "--all"} << int(Command::Update) << kWaitForever << true
        << ""
        << "";
    QTest::newRow("all, bare simulate")
        << QStringList{"update", "--all", "--simulate"} << int(Command::Update) << 0 << true << ""
        << "normal";
    QTest::newRow("port and scenario options")
        << QStringList{"update", "--port", "1-2.3", "--simulate=unplug-write,count=4,unit=2"}
        << int(Command::Update) << 0 << false << "1-2.3"
        << "unplug-write,count=4,unit=2";
    QTest::newRow("list") << QStringList{"list", "--json"} << int(Command::List) << 0 << false << ""
                          << "";
    QTest::newRow("dump") << QStringList{"dump", "out.bin"} << int(Command::Dump) << 0 << false
                          << ""
                          << "";
}

void TestCliOptions::accepted() {
    QFETCH(QStringList, args);
    QFETCH(int, command);
    QFETCH(int, wait);
    QFETCH(bool, all);
    QFETCH(QString, port);
    QFETCH(QString, simulate);
    const Options o = parseOptions(QStringList{"quelmar-d115-cli"} + args);
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    QCOMPARE(int(o.command), command);
    QCOMPARE(o.waitSeconds, wait);
    QCOMPARE(o.all, all);
    QCOMPARE(o.port.value_or(QString()), port);
    QCOMPARE(o.simulate.value_or(QString()), simulate);
}

void TestCliOptions::refused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("no command") << QStringList{} << "No command given";
    QTest::newRow("unknown command") << QStringList{"flash"} << "Unknown command 'flash'";
    QTest::newRow("option of another command")
        << QStringList{"list", "--all"} << "Unknown option 'all'";
    QTest::newRow("negative wait") << QStringList{"update", "--wait=-5"} << "--wait takes";
    QTest::newRow("wait not a number") << QStringList{"update", "--wait=soon"} << "--wait takes";
    // Qt's timers take int milliseconds: these would never fire, or fire at once.
    QTest::newRow("wait past the cap") << QStringList{"update", "--wait=2073601"} << "at most";
    QTest::newRow("wait past int milliseconds")
        << QStringList{"update", "--wait", "2147484"} << "at most";
    QTest::newRow("wait wrapping to 0.7 s") << QStringList{"update", "--wait=4294968"} << "at most";
    QTest::newRow("unknown scenario")
        << QStringList{"update", "--simulate=wobbly"} << "Unknown scenario 'wobbly'";
    QTest::newRow("unit beyond count")
        << QStringList{"update", "--simulate=normal,count=2,unit=3"} << "Unknown scenario";
    QTest::newRow("unknown scenario option")
        << QStringList{"update", "--simulate=normal,colour=red"} << "Unknown scenario";
    QTest::newRow("too many units")
        << QStringList{"update", "--simulate=normal,count=99"} << "Unknown scenario";
    QTest::newRow("json and quiet")
        << QStringList{"update", "--json", "--quiet"} << "cannot be used together";
    QTest::newRow("all and port") << QStringList{"update", "--all", "--port", "0-1"}
                                  << "cannot be used together";
    QTest::newRow("dump without file") << QStringList{"dump"} << "exactly one FILE";
    QTest::newRow("stray argument") << QStringList{"update", "now"} << "Unexpected argument 'now'";
    QTest::newRow("empty trace") << QStringList{"update", "--trace="} << "--trace needs";
}

void TestCliOptions::refused() {
    QFETCH(QStringList, args);
    QFETCH(QString, errorPart);
    const Options o = parseOptions(QStringList{"quelmar-d115-cli"} + args);
    QVERIFY2(o.error.contains(errorPart), qPrintable(o.error));
}

QTEST_GUILESS_MAIN(TestCliOptions)
#include "tst_cli_options.moc"
