// The options of the window programs: --simulate with and without a
// scenario, --trace, help and version, and the errors that end with exit
// code 2.
#include "launch/simulate_option.h"
#include "launch/window_options.h"

#include "simulator/sim_backend.h"

#include <QTest>

using quelmar::launch::WindowOptions;

namespace {

// Passes command lines to parseWindowOptions and checks the WindowOptions that come back, so no
// window is opened. The bulk of the cases is a table: parses_data adds rows of arguments with the
// expected fields, and Qt Test runs parses once per row. The other tests tie the parser to
// scenarioNames, so that the accepted names, the error text and the list cannot drift apart, and
// look for fixed phrases in the help text. Argument lists start with a program name, as a
// process's own list does, and the tests share no state.
WindowOptions parseCommandLine(const QStringList& arguments) {
    return quelmar::launch::parseWindowOptions(arguments, QStringLiteral("A window program."));
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void listsEveryScenarioInItsError();
    void everyListedScenarioIsKnownToTheSimulator();
    void helpShowsTheOptionalScenario();
    void onlyTheStationTakesTheShiftsFields();
};

void TestCommandLine::parses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("simulate"); // "-" for real devices
    QTest::addColumn<QString>("trace");
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("version");
    QTest::addColumn<QString>("errorPart"); // empty: no error

    QTest::newRow("no options: real devices") << QStringList{} << "-"
                                              << "" << false << false << "";
    QTest::newRow("bare --simulate runs normal") << QStringList{"--simulate"} << "normal"
                                                 << "" << false << false << "";
    QTest::newRow("--simulate=NAME") << QStringList{"--simulate=loader"} << "loader"
                                     << "" << false << false << "";
    QTest::newRow("fault scenario") << QStringList{"--simulate=unplug-write"} << "unplug-write"
                                    << "" << false << false << "";
    QTest::newRow("--trace FILE") << QStringList{"--trace", "t.log"} << "-"
                                  << "t.log" << false << false << "";
    QTest::newRow("--trace=FILE with --simulate")
        << QStringList{"--simulate", "--trace=/tmp/x.log"} << "normal"
        << "/tmp/x.log" << false << false << "";
    QTest::newRow("help") << QStringList{"--help"} << "-"
                          << "" << true << false << "";
    QTest::newRow("short help") << QStringList{"-h"} << "-"
                                << "" << true << false << "";
    QTest::newRow("version") << QStringList{"--version"} << "-"
                             << "" << false << true << "";
    QTest::newRow("unknown scenario") << QStringList{"--simulate=bogus"} << "-"
                                      << "" << false << false << "Unknown scenario 'bogus'";
    QTest::newRow("empty scenario") << QStringList{"--simulate="} << "-"
                                    << "" << false << false << "Unknown scenario ''";
    QTest::newRow("scenario after a blank is not taken")
        << QStringList{"--simulate", "loader"} << "-"
        << "" << false << false << "Unexpected argument: loader";
    QTest::newRow("--trace without a file") << QStringList{"--trace"} << "-"
                                            << "" << false << false << "trace";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "-"
                                    << "" << false << false << "frobnicate";
    QTest::newRow("count out of range")
        << QStringList{"--simulate=normal,count=64"} << "-"
        << "" << false << false << "In scenario 'normal,count=64': count must be 1 to 32";
    QTest::newRow("trailing comma") << QStringList{"--simulate=normal,"} << "-"
                                    << "" << false << false << "an empty option";
    QTest::newRow("unit beyond count") << QStringList{"--simulate=bad-verify,count=3,unit=4"} << "-"
                                       << "" << false << false << "unit must be 1 to the count (3)";
    QTest::newRow("line's option elsewhere")
        << QStringList{"--simulate=loader,faults=3"} << "-"
        << "" << false << false
        << "In scenario 'loader,faults=3': faults is not an "
           "option of 'loader', which takes count, speed and race";
    QTest::newRow("line's options on the line")
        << QStringList{"--simulate=line,count=3,gap=0,faults=0,seed=2"}
        << "line,count=3,gap=0,faults=0,seed=2"
        << "" << false << false << "";
    QTest::newRow("speed out of range") << QStringList{"--simulate=normal,speed=0"} << "-"
                                        << "" << false << false << "speed must be 1 to 100";
    QTest::newRow("simulate twice") << QStringList{"--simulate=loader", "--simulate"} << "-"
                                    << "" << false << false << "--simulate is given more than once";
    QTest::newRow("trace twice") << QStringList{"--trace", "a", "--trace=b"} << "-"
                                 << "" << false << false << "--trace is given more than once";
    QTest::newRow("trace limit not a number")
        << QStringList{"--trace", "a", "--trace-limit", "1e3"} << "-"
        << "" << false << false << "--trace-limit takes a whole number of MiB from 1 to 65536";
}

void TestCommandLine::parses() {
    QFETCH(QStringList, args);
    QFETCH(QString, simulate);
    QFETCH(QString, trace);
    QFETCH(bool, help);
    QFETCH(bool, version);
    QFETCH(QString, errorPart);

    const WindowOptions options = parseCommandLine(QStringList{"quelmar-d115"} + args);
    // A row with an error part checks the message alone and returns, so the "-", "" and false
    // values in those rows are fillers that are not compared. The match is on a part of the text,
    // which leaves room for wording around it.
    if (!errorPart.isEmpty()) {
        QVERIFY2(options.error.contains(errorPart), qPrintable(options.error));
        return;
    }
    QVERIFY2(options.error.isEmpty(), qPrintable(options.error));
    // Presence is compared before the value, so the optional is dereferenced just when it holds
    // something. For "-" both sides are false and the value check is skipped.
    QCOMPARE(options.simulate.has_value(), simulate != "-");
    if (options.simulate)
        QCOMPARE(*options.simulate, simulate);
    QCOMPARE(options.tracePath, trace);
    QCOMPARE(options.help, help);
    QCOMPARE(options.version, version);
}

void TestCommandLine::listsEveryScenarioInItsError() {
    const WindowOptions options = parseCommandLine({"quelmar-d115", "--simulate=nope"});
    // The names come from scenarioNames and not from a copy here, so a new scenario is covered at
    // once. On failure the missing name is printed.
    for (const QString& name : quelmar::launch::scenarioNames())
        QVERIFY2(options.error.contains(name), qPrintable(name));
}

void TestCommandLine::everyListedScenarioIsKnownToTheSimulator() {
    const QStringList names = quelmar::launch::scenarioNames();
    // Three fixed names guard the loop below: with an empty list it would run zero times and the
    // test would pass without checking anything.
    for (const char* name : {"absent", "normal", "loader"})
        QVERIFY(names.contains(name));
    for (const QString& name : names) {
        const WindowOptions options = parseCommandLine({"quelmar-d115", "--simulate=" + name});
        QVERIFY2(options.error.isEmpty(), qPrintable(options.error));
    }
}

void TestCommandLine::helpShowsTheOptionalScenario() {
    const WindowOptions options = parseCommandLine({"quelmar-d115", "--help"});
    QVERIFY(options.helpText.contains("--simulate[=SCENARIO]"));
    QVERIFY(options.helpText.contains("--trace <FILE>"));
    // Every part of a scenario, with what it accepts, as the CLI's help says.
    const QString flat = options.helpText.simplified();
    QVERIFY2(flat.contains("NAME[,count=N][,unit=K][,speed=S]"), qPrintable(flat));
    QVERIFY2(flat.contains("count=N (1 to 32), unit=K (1 to N), speed=S (1 to 100)"),
             qPrintable(flat));
    QVERIFY2(flat.contains("--trace-limit <MIB>"), qPrintable(flat));
    // --results depends on the third argument of parseWindowOptions. It is left out here, so the
    // option must be absent; the station call below passes true and must show it.
    QVERIFY2(!flat.contains("--results"), qPrintable(flat));
    // The station's adds where its results go.
    const QString station =
        quelmar::launch::parseWindowOptions({"quelmar-d115-station", "--help"}, "S.", true)
            .helpText.simplified();
    QVERIFY2(station.contains("--results <FILE>") && station.contains("results-DATE.jsonl"),
             qPrintable(station));
}

// The station's --operator, --lot and --work-order, with the spaces at
// their ends dropped; the updater's window knows none of them.
void TestCommandLine::onlyTheStationTakesTheShiftsFields() {
    const QStringList args{"quelmar-d115-station", "--operator", "  A. Smith ", "--work-order",
                           "WO-5"};
    const WindowOptions station = quelmar::launch::parseWindowOptions(args, "S.", true, true, true);
    QVERIFY2(station.error.isEmpty(), qPrintable(station.error));
    QCOMPARE(station.operatorName, QStringLiteral("A. Smith"));
    QCOMPARE(station.lot, QString());
    QCOMPARE(station.workOrder, QStringLiteral("WO-5"));
    QVERIFY(station.helpText.contains("--lot <LOT>"));

    const WindowOptions window = parseCommandLine(args);
    QVERIFY2(window.error.contains("operator"), qPrintable(window.error));
    QVERIFY(!window.helpText.contains("--operator"));
    QCOMPARE(
        quelmar::launch::parseWindowOptions(
            {"quelmar-d115-station", "--operator", "x", "--operator", "y"}, "S.", true, true, true)
            .error,
        QStringLiteral("--operator is given more than once"));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_window_options.moc"
