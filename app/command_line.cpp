/*
 * Turns the argument list into a CommandLine without printing or exiting, so the caller acts on
 * the result. Each argument first passes through launch::withSimulateValue, then
 * QCommandLineParser reads the list, and the outcome is checked in turn: stray arguments, the
 * scenario, the trace file. The first problem found ends the work with error set; fields filled
 * before it keep their values.
 */
#include "app/command_line.h"

#include "launch/simulate_option.h"

#include <QCommandLineParser>

namespace quelmar::app {

namespace {

const QString kSimulateOption = QStringLiteral("simulate");
const QString kTraceOption = QStringLiteral("trace");

// Keeps the number and order of arguments, so the program name stays first, where parse() expects
// it and skips it.
QStringList withSimulateValue(const QStringList& arguments) {
    QStringList out;
    out.reserve(arguments.size());
    for (const QString& arg : arguments)
        out << launch::withSimulateValue(arg);
    return out;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Firmware updater of the QUELMAR D115 game controller."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption simulateOption(
        kSimulateOption,
        QStringLiteral("Use a simulated controller instead of real devices. SCENARIO is one of: "
                       "%1 (default: %2).")
            .arg(launch::scenarioNames().join(QStringLiteral(", ")), launch::kDefaultScenario),
        QStringLiteral("SCENARIO"));
    const QCommandLineOption traceOption(
        kTraceOption, QStringLiteral("Write every exchange with a claimed device to FILE."),
        QStringLiteral("FILE"));
    parser.addOption(simulateOption);
    parser.addOption(traceOption);

    // Filled before parsing, so a result that carries an error still has its help text.
    CommandLine result;
    // The value is optional; say so where the parser shows a required one.
    // Without an application object the parser cannot name the program.
    result.helpText = parser.helpText()
                          .replace(QStringLiteral("--simulate <SCENARIO>"),
                                   QStringLiteral("--simulate[=SCENARIO]"))
                          .replace(QStringLiteral("<executable_name>"),
                                   arguments.value(0, QStringLiteral("quelmar-d115")));
    // parse() reports failure by its return value, where process() would print and end the
    // program. After a failure help and version stay false, even if --help was given too.
    if (!parser.parse(withSimulateValue(arguments))) {
        result.error = parser.errorText();
        return result;
    }
    // Read before the checks below: --help with a stray argument returns both help and an error.
    result.help = parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"));
    result.version = parser.isSet(versionOption);
    if (!parser.positionalArguments().isEmpty()) {
        result.error = QStringLiteral("Unexpected argument: %1 (a scenario is given as "
                                      "--simulate=SCENARIO)")
                           .arg(parser.positionalArguments().constFirst());
        return result;
    }
    // For a repeated option value() gives the last one, so only that name is checked.
    if (parser.isSet(simulateOption)) {
        const QString name = parser.value(simulateOption);
        if (!launch::isKnownScenario(name)) {
            result.error = QStringLiteral("Unknown scenario '%1'; known scenarios: %2")
                               .arg(name, launch::scenarioNames().join(QStringLiteral(", ")));
            return result;
        }
        result.simulate = name;
    }
    // "--trace=" parses as set with an empty value, which is refused here.
    if (parser.isSet(traceOption)) {
        result.tracePath = parser.value(traceOption);
        if (result.tracePath.isEmpty())
            result.error = QStringLiteral("--trace needs a file name");
    }
    return result;
}

} // namespace quelmar::app
