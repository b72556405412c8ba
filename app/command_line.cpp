#include "app/command_line.h"

#include "simulator/scenario.h"

#include <QCommandLineParser>

namespace quelmar {

namespace {

const QString kSimulateOption = QStringLiteral("simulate");
const QString kTraceOption = QStringLiteral("trace");

// QCommandLineParser has no option with an optional value: a bare
// "--simulate" is turned into "--simulate=<default>" before it parses.
QStringList withSimulateValue(const QStringList& arguments) {
    QStringList out;
    out.reserve(arguments.size());
    for (const QString& arg : arguments) {
        if (arg == QLatin1String("--simulate"))
            out << QStringLiteral("--%1=%2").arg(kSimulateOption, kDefaultScenario);
        else
            out << arg;
    }
    return out;
}

bool isKnownScenario(const QString& name) {
    return sim::parseScenario(name.toStdString()).has_value();
}

} // namespace

QStringList scenarioNames() {
    QStringList names;
    for (const std::string_view name : sim::scenarioNames())
        names << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return names;
}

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
            .arg(scenarioNames().join(QStringLiteral(", ")), kDefaultScenario),
        QStringLiteral("SCENARIO"));
    const QCommandLineOption traceOption(
        kTraceOption, QStringLiteral("Write every exchange with a claimed device to FILE."),
        QStringLiteral("FILE"));
    parser.addOption(simulateOption);
    parser.addOption(traceOption);

    CommandLine result;
    // The value is optional; say so where the parser shows a required one.
    // Without an application object the parser cannot name the program.
    result.helpText = parser.helpText()
                          .replace(QStringLiteral("--simulate <SCENARIO>"),
                                   QStringLiteral("--simulate[=SCENARIO]"))
                          .replace(QStringLiteral("<executable_name>"),
                                   arguments.value(0, QStringLiteral("quelmar-d115")));
    if (!parser.parse(withSimulateValue(arguments))) {
        result.error = parser.errorText();
        return result;
    }
    result.help = parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"));
    result.version = parser.isSet(versionOption);
    if (!parser.positionalArguments().isEmpty()) {
        result.error = QStringLiteral("Unexpected argument: %1 (a scenario is given as "
                                      "--simulate=SCENARIO)")
                           .arg(parser.positionalArguments().constFirst());
        return result;
    }
    if (parser.isSet(simulateOption)) {
        const QString name = parser.value(simulateOption);
        if (!isKnownScenario(name)) {
            result.error = QStringLiteral("Unknown scenario '%1'; known scenarios: %2")
                               .arg(name, scenarioNames().join(QStringLiteral(", ")));
            return result;
        }
        result.simulate = name;
    }
    if (parser.isSet(traceOption)) {
        result.tracePath = parser.value(traceOption);
        if (result.tracePath.isEmpty())
            result.error = QStringLiteral("--trace needs a file name");
    }
    return result;
}

} // namespace quelmar
