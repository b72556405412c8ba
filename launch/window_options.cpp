#include "launch/window_options.h"

#include "devicelink/trace.h"
#include "launch/simulate_option.h"

#include <QCommandLineParser>

#include <cstdio>
#include <string>

namespace quelmar::launch {

namespace {

const QString kSimulateOption = QStringLiteral("simulate");
const QString kTraceOption = QStringLiteral("trace");

// A wrong option or an unwritable trace file.
constexpr int kUsageError = 2;

QStringList withSimulateValues(const QStringList& arguments) {
    QStringList out;
    out.reserve(arguments.size());
    for (const QString& arg : arguments)
        out << withSimulateValue(arg);
    return out;
}

void printTo(std::FILE* stream, const QString& text) {
    std::fputs(qPrintable(text), stream);
    std::fflush(stream);
}

} // namespace

WindowOptions parseWindowOptions(const QStringList& arguments, const QString& description) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption simulateOption(
        kSimulateOption,
        QStringLiteral("Use a simulated controller instead of real devices. SCENARIO is one of: "
                       "%1 (default: %2). 'line' runs until stopped: a new controller on each "
                       "port GAP ms after the last left (line[,count=N][,speed=S][,gap=GAP]"
                       "[,faults=PERCENT][,seed=N]).")
            .arg(scenarioNames().join(QStringLiteral(", ")), kDefaultScenario),
        QStringLiteral("SCENARIO"));
    const QCommandLineOption traceOption(
        kTraceOption, QStringLiteral("Write every exchange with a claimed device to FILE."),
        QStringLiteral("FILE"));
    parser.addOption(simulateOption);
    parser.addOption(traceOption);

    WindowOptions result;
    // The value is optional; say so where the parser shows a required one.
    // Without an application object the parser cannot name the program.
    result.helpText = parser.helpText()
                          .replace(QStringLiteral("--simulate <SCENARIO>"),
                                   QStringLiteral("--simulate[=SCENARIO]"))
                          .replace(QStringLiteral("<executable_name>"),
                                   arguments.value(0, QStringLiteral("quelmar-d115")));
    if (!parser.parse(withSimulateValues(arguments))) {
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

std::optional<int> actBeforeWindow(const WindowOptions& options, const QString& programName,
                                   const QString& version) {
    if (!options.error.isEmpty()) {
        printTo(stderr, QStringLiteral("%1: %2\n").arg(programName, options.error));
        return kUsageError;
    }
    if (options.help) {
        printTo(stdout, options.helpText);
        return 0;
    }
    if (options.version) {
        printTo(stdout, QStringLiteral("%1 %2\n").arg(programName, version));
        return 0;
    }
    if (!options.tracePath.isEmpty()) {
        std::string error;
        if (!devicelink::trace::open(options.tracePath.toStdString(), error)) {
            printTo(stderr,
                    QStringLiteral("%1: cannot write the trace to %2: %3\n")
                        .arg(programName, options.tracePath, QString::fromStdString(error)));
            return kUsageError;
        }
    }
    return std::nullopt;
}

} // namespace quelmar::launch
