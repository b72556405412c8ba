// The command line of quelmar-d115-cli: what is accepted, what is refused.
#include "cli/exit_codes.h"
#include "cli/options.h"

#include <QTest>

using namespace quelmar::cli;

class TestCliOptions : public QObject {
    Q_OBJECT
private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void keepBlockForTakes_data();
    void keepBlockForTakes();
    void helpSaysWhatEachOptionTakes_data();
    void helpSaysWhatEachOptionTakes();
};

void TestCliOptions::accepted_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("wait");
    QTest::addColumn<bool>("all");
    // An empty port or scenario in a row stands for an option that was not given.
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("simulate");

    QTest::newRow("plain update") << QStringList{"update"} << int(Command::Update) << 0 << false
                                  << ""
                                  << "";
    QTest::newRow("wait with seconds")
        << QStringList{"update", "--wait", "30"} << int(Command::Update) << 30 << false << ""
        << "";
    // 2073600 seconds are 24 days; in milliseconds that is 2073600000, still below 2147483647, the
    // largest value of a 32-bit int.
    QTest::newRow("wait of the longest") << QStringList{"update", "--wait", "2073600"}
                                         << int(Command::Update) << 2073600 << false << ""
                                         << "";
    QTest::newRow("wait alone waits for ever")
        << QStringList{"update", "--wait"} << int(Command::Update) << kWaitForever << false << ""
        << "";
    // The word after a bare --wait must not be swallowed as its value when it is another option;
    // here --all still takes effect.
    QTest::newRow("wait alone before another option")
        << QStringList{"update", "--wait", "--all"} << int(Command::Update) << kWaitForever << true
        << ""
        << "";
    QTest::newRow("all, bare simulate")
        << QStringList{"update", "--all", "--simulate"} << int(Command::Update) << 0 << true << ""
        << "normal";
    // The scenario is checked but kept as one string, not split into its options.
    QTest::newRow("port and scenario options")
        << QStringList{"update", "--port", "1-2.3", "--simulate=unplug-write,count=4,unit=2"}
        << int(Command::Update) << 0 << false << "1-2.3"
        << "unplug-write,count=4,unit=2";
    QTest::newRow("list") << QStringList{"list", "--json"} << int(Command::List) << 0 << false << ""
                          << "";
    QTest::newRow("wait of none") << QStringList{"update", "--wait", "0"} << int(Command::Update)
                                  << 0 << false << ""
                                  << "";
    QTest::newRow("every scenario option at its edge")
        << QStringList{"update", "--simulate=unplug-write,count=32,unit=32,speed=100"}
        << int(Command::Update) << 0 << false << ""
        << "unplug-write,count=32,unit=32,speed=100";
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
    // The program name comes first, as in the argument list of a Qt application.
    const Options o = parseOptions(QStringList{"quelmar-d115-cli"} + args);
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    QCOMPARE(int(o.command), command);
    QCOMPARE(o.waitSeconds, wait);
    QCOMPARE(o.all, all);
    // value_or makes an absent option compare equal to the empty string in the row; the two cannot
    // be told apart here.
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
    const QString waitTakes = "--wait takes a whole number of seconds from 0 to 2073600, not ";
    QTest::newRow("negative wait") << QStringList{"update", "--wait=-5"} << waitTakes + "'-5'";
    QTest::newRow("wait -1 is no for ever")
        << QStringList{"update", "--wait", "-1"} << waitTakes + "'-1'";
    QTest::newRow("wait not a number")
        << QStringList{"update", "--wait=soon"} << waitTakes + "'soon'";
    QTest::newRow("wait in hex") << QStringList{"update", "--wait", "0x10"} << waitTakes + "'0x10'";
    QTest::newRow("wait with exponent")
        << QStringList{"update", "--wait", "1e3"} << waitTakes + "'1e3'";
    QTest::newRow("wait with sign") << QStringList{"update", "--wait", "+5"} << waitTakes + "'+5'";
    QTest::newRow("wait forever is no value")
        << QStringList{"update", "--wait", "forever"} << waitTakes + "'forever'";
    QTest::newRow("wait=forever is no value")
        << QStringList{"update", "--wait=forever"} << waitTakes + "'forever'";
    QTest::newRow("empty wait") << QStringList{"update", "--wait="} << waitTakes + "''";
    QTest::newRow("bare wait and a number")
        << QStringList{"update", "--wait", "--wait=5"} << "--wait is given more than once.";
    QTest::newRow("wait with loop") << QStringList{"update", "--loop", "--wait", "60"}
                                    << "--wait and --loop cannot be used together";
    QTest::newRow("bare wait with loop")
        << QStringList{"update", "--wait", "--loop"} << "--wait and --loop cannot be used together";
    // Neither reads a device: a trace or a scenario would mean nothing.
    QTest::newRow("info with a trace")
        << QStringList{"info", "--trace", "t.log"} << "Unknown option 'trace'";
    QTest::newRow("journal with a scenario")
        << QStringList{"journal", "--simulate"} << "Unknown option 'simulate'";
    QTest::newRow("wait beyond any integer")
        << QStringList{"update", "--wait", "99999999999"} << waitTakes + "'99999999999'";
    // Qt's timers take int milliseconds: these would never fire, or fire at once.
    QTest::newRow("wait past the cap")
        << QStringList{"update", "--wait=2073601"} << waitTakes + "'2073601'";
    QTest::newRow("wait past int milliseconds")
        << QStringList{"update", "--wait", "2147484"} << waitTakes + "'2147484'";
    QTest::newRow("wait wrapping to 0.7 s")
        << QStringList{"update", "--wait=4294968"} << waitTakes + "'4294968'";
    QTest::newRow("unknown scenario")
        << QStringList{"update", "--simulate=wobbly"} << "Unknown scenario 'wobbly'";
    QTest::newRow("unit beyond count")
        << QStringList{"update", "--simulate=unplug-write,count=2,unit=3"}
        << "In scenario 'unplug-write,count=2,unit=3': unit must be 1 to the count (2).";
    QTest::newRow("unit beyond the default count")
        << QStringList{"update", "--simulate=bad-verify,unit=2"}
        << "unit must be 1 to the count (1).";
    QTest::newRow("unknown scenario option")
        << QStringList{"update", "--simulate=normal,colour=red"}
        << "unknown option 'colour=red'; options are count=N (1 to 32), unit=K (1 to N), "
           "speed=S (1 to 100); for 'line'";
    QTest::newRow("too many units") << QStringList{"update", "--simulate=normal,count=64"}
                                    << "In scenario 'normal,count=64': count must be 1 to 32.";
    QTest::newRow("no units") << QStringList{"update", "--simulate=normal,count=0"}
                              << "count must be 1 to 32.";
    QTest::newRow("unit zero") << QStringList{"update", "--simulate=no-access,count=4,unit=0"}
                               << "unit must be 1 to 32.";
    // An option a scenario has no use for is refused, not ignored.
    QTest::newRow("line's option on another scenario")
        << QStringList{"update", "--simulate=normal,gap=100"}
        << "In scenario 'normal,gap=100': gap is not an option of 'normal', which takes "
           "count, speed and race.";
    QTest::newRow("line's seed on a fault scenario")
        << QStringList{"update", "--simulate=bad-verify,count=2,seed=7"}
        << "seed is not an option of 'bad-verify', which takes count, unit, speed and race.";
    QTest::newRow("unit where there is no fault to give")
        << QStringList{"update", "--simulate=normal,count=2,unit=1"}
        << "unit is not an option of 'normal', which takes count, speed and race.";
    QTest::newRow("unit on the line")
        << QStringList{"update", "--simulate=line,count=2,unit=1"}
        << "unit is not an option of 'line', which takes count, speed, gap, faults, seed and race.";
    QTest::newRow("any option on absent") << QStringList{"update", "--simulate=absent,count=2"}
                                          << "count is not an option of 'absent', which takes "
                                             "none.";
    QTest::newRow("not taken, before its value")
        << QStringList{"update", "--simulate=loader,faults=500"}
        << "faults is not an option of 'loader'";
    QTest::newRow("speed too high")
        << QStringList{"update", "--simulate=loader,speed=101"} << "speed must be 1 to 100.";
    QTest::newRow("count not a number")
        << QStringList{"update", "--simulate=normal,count=four"} << "count must be 1 to 32.";
    QTest::newRow("trailing comma") << QStringList{"update", "--simulate=normal,count=4,"}
                                    << "an empty option (a comma too many)";
    QTest::newRow("doubled comma") << QStringList{"update", "--simulate=normal,,count=4"}
                                   << "an empty option (a comma too many)";
    QTest::newRow("count twice") << QStringList{"update", "--simulate=normal,count=2,count=3"}
                                 << "count is given twice.";
    QTest::newRow("simulate twice")
        << QStringList{"update", "--simulate=loader", "--simulate=normal"}
        << "--simulate is given more than once.";
    QTest::newRow("wait twice") << QStringList{"update", "--wait", "5", "--wait=6"}
                                << "--wait is given more than once.";
    QTest::newRow("bare wait twice")
        << QStringList{"update", "--wait", "--wait"} << "--wait is given more than once.";
    QTest::newRow("port twice") << QStringList{"update", "--port", "1-1", "--port=1-2"}
                                << "--port is given more than once.";
    QTest::newRow("trace twice") << QStringList{"list", "--trace", "a", "--trace", "b"}
                                 << "--trace is given more than once.";
    QTest::newRow("results twice") << QStringList{"update", "--results", "a", "--results", "b"}
                                   << "--results is given more than once.";
    QTest::newRow("trace limit of none")
        << QStringList{"update", "--trace", "t", "--trace-limit", "0"}
        << "--trace-limit takes a whole number of MiB from 1 to 65536, not '0'.";
    QTest::newRow("trace limit without trace")
        << QStringList{"update", "--trace-limit", "8"} << "--trace-limit needs --trace FILE.";
    QTest::newRow("unknown option, one full stop")
        << QStringList{"update", "--bogus"}
        << "Unknown option 'bogus'. Run 'quelmar-d115-cli update --help'.";
    QTest::newRow("missing value, one full stop")
        << QStringList{"update", "--port"}
        << "Missing value after '--port'. Run 'quelmar-d115-cli update --help'.";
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
    // An accepted command line fails here as well, since its error is empty.
    QVERIFY2(o.error.contains(errorPart), qPrintable(o.error));
    // One sentence end, never two.
    QVERIFY2(o.error.endsWith('.') && !o.error.contains(".."), qPrintable(o.error));
}

// --keep-block-for SERIAL, for one controller named by its port, with the
// records files to search: an empty `error` where the line is accepted.
void TestCliOptions::keepBlockForTakes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QStringList>("records");
    const QStringList base{"update", "--port", "0-1", "--keep-block-for", "QD115-SN-1"};
    QTest::newRow("the journal only") << base << ""
                                      << "QD115-SN-1" << QStringList{};
    QTest::newRow("one records file") << base + QStringList{"--records", "a.jsonl"} << ""
                                      << "QD115-SN-1" << QStringList{"a.jsonl"};
    QTest::newRow("records given twice, and a pattern's names")
        << base + QStringList{"--records", "a.jsonl", "b.jsonl", "--records=c.jsonl"} << ""
        << "QD115-SN-1" << QStringList{"a.jsonl", "c.jsonl", "b.jsonl"};
    QTest::newRow("no port") << QStringList{"update", "--keep-block-for", "SN"}
                             << "--keep-block-for needs --port PORT"
                             << "" << QStringList{};
    QTest::newRow("with --loop") << base + QStringList{"--loop"}
                                 << "--keep-block-for needs --port PORT"
                                 << "" << QStringList{};
    QTest::newRow("with --keep-block-from")
        << base + QStringList{"--keep-block-from", "keep-block-0-1"}
        << "neither --loop nor --keep-block-from"
        << "" << QStringList{};
    QTest::newRow("empty serial") << QStringList{"update", "--port", "0-1", "--keep-block-for="}
                                  << "needs the serial number"
                                  << "" << QStringList{};
    QTest::newRow("given twice") << base + QStringList{"--keep-block-for", "SN-2"}
                                 << "--keep-block-for is given more than once"
                                 << "" << QStringList{};
    QTest::newRow("records without it")
        << QStringList{"update", "--port", "0-1", "--records", "a.jsonl"}
        << "--records needs --keep-block-for SERIAL"
        << "" << QStringList{};
    QTest::newRow("empty records name")
        << base + QStringList{"--records="} << "--records needs a file name"
        << "" << QStringList{};
    QTest::newRow("stray name without --records")
        << base + QStringList{"a.jsonl"} << "Unexpected argument 'a.jsonl'"
        << "" << QStringList{};
}

void TestCliOptions::keepBlockForTakes() {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QFETCH(QString, serial);
    QFETCH(QStringList, records);
    const Options o = parseOptions(QStringList{"quelmar-d115-cli"} + args);
    if (!error.isEmpty()) {
        QVERIFY2(o.error.contains(error), qPrintable(o.error));
        return;
    }
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    QCOMPARE(o.keepBlockFor, serial);
    QCOMPARE(o.recordsFiles, records);
}

void TestCliOptions::helpSaysWhatEachOptionTakes_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("part");
    for (const char* command : {"update", "list", "dump"}) {
        const QString c = command;
        QTest::addRow("%s: scenario options", command)
            << c << "count=N (1 to 32), unit=K (1 to N), speed=S (1 to 100)";
        QTest::addRow("%s: trace limit", command) << c << "(1 to 65536; default 64)";
    }
    QTest::newRow("update: wait range") << "update"
                                        << "a whole number from 0 to 2073600 (default 0)";
    QTest::newRow("update: results") << "update"
                                     << "--results <FILE>";
    // The dump has no result line to keep.
    QTest::newRow("dump: quiet") << "dump"
                                 << "--quiet Print nothing but errors.";
    QTest::newRow("update: quiet") << "update"
                                   << "--quiet Print the result line only.";
    QTest::newRow("update: keep block for") << "update"
                                            << "--keep-block-for <SERIAL>";
    QTest::newRow("update: records") << "update"
                                     << "--records <FILE>...";
}

void TestCliOptions::helpSaysWhatEachOptionTakes() {
    QFETCH(QString, command);
    QFETCH(QString, part);
    // Help is returned as text and a flag rather than printed, so it can be checked in this
    // process.
    const Options o = parseOptions({"quelmar-d115-cli", command, "--help"});
    QVERIFY(o.help);
    // The parser wraps its columns: compare the text with its spacing flattened.
    const QString flat = o.helpText.simplified();
    // Searches the flattened text, so a phrase broken over two lines still matches; a failure
    // prints the help as it is laid out.
    QVERIFY2(flat.contains(part), qPrintable(o.helpText));
}

// Makes a main() with no GUI application, so the tests need no display. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCliOptions)
#include "tst_cli_options.moc"
