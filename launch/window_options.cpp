#include "launch/window_options.h"

#include "core/safe_open.h"
#include "devicelink/trace.h"
#include "launch/simulate_option.h"
#include "launch/trace_option.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace quelmar::launch {

namespace {

const QString kSimulateOption = QStringLiteral("simulate");
const QString kTraceOption = QStringLiteral("trace");
const QString kTraceLimitOption = QStringLiteral("trace-limit");
const QString kResultsOption = QStringLiteral("results");
const QString kMetricsOption = QStringLiteral("metrics");

// A wrong option or an unwritable trace file.
constexpr int kUsageError = 2;

// Has to run before the parser: an option with a value takes the next argument when it has no "=",
// so "--simulate --trace f" would make "--trace" the scenario.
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

int traceRefused(const WindowOptions& options, const QString& programName, const QString& error) {
    printTo(stderr, QCoreApplication::translate("launch/window_options",
                                                "%1: cannot write the trace to %2: %3\n")
                        .arg(programName, options.tracePath, error));
    return kUsageError;
}

} // namespace

WindowOptions parseWindowOptions(const QStringList& arguments, const QString& description,
                                 bool takesResults, bool takesMetrics, bool takesShiftFields) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption simulateOption(
        kSimulateOption,
        QCoreApplication::translate(
            "launch/window_options",
            "Use simulated controllers instead of real devices. SCENARIO is "
            "NAME[,count=N][,unit=K][,speed=S]: NAME is one of %1 (default: %2); "
            "%3.")
            .arg(scenarioNames().join(QStringLiteral(", ")), kDefaultScenario,
                 scenarioOptionsText()),
        QStringLiteral("SCENARIO"));
    const QCommandLineOption traceOption(
        kTraceOption,
        QCoreApplication::translate("launch/window_options",
                                    "Write every exchange with a claimed device to FILE."),
        QStringLiteral("FILE"));
    const QCommandLineOption traceLimitOption(kTraceLimitOption, traceLimitHelp(),
                                              QStringLiteral("MIB"));
    parser.addOption(simulateOption);
    parser.addOption(traceOption);
    parser.addOption(traceLimitOption);
    const QCommandLineOption resultsOption(
        kResultsOption,
        QCoreApplication::translate(
            "launch/window_options",
            "Append each controller's result to FILE as one JSON line (default: "
            "results-DATE.jsonl in the state folder)."),
        QStringLiteral("FILE"));
    if (takesResults)
        parser.addOption(resultsOption);
    const QCommandLineOption metricsOption(kMetricsOption, metricsHelp(),
                                           QStringLiteral("[ADDRESS:]PORT"));
    if (takesMetrics)
        parser.addOption(metricsOption);
    const QCommandLineOption operatorOption(
        QStringLiteral("operator"),
        QCoreApplication::translate(
            "launch/window_options",
            "Name the shift's operator in every record the station writes (New "
            "shift changes it)."),
        QStringLiteral("NAME"));
    const QCommandLineOption lotOption(
        QStringLiteral("lot"),
        QCoreApplication::translate("launch/window_options",
                                    "Name the shift's lot in every record likewise."),
        QStringLiteral("LOT"));
    const QCommandLineOption workOrderOption(
        QStringLiteral("work-order"),
        QCoreApplication::translate("launch/window_options",
                                    "Name the shift's work order in every record likewise."),
        QStringLiteral("ORDER"));
    if (takesShiftFields)
        parser.addOptions({operatorOption, lotOption, workOrderOption});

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
        result.error =
            QCoreApplication::translate("launch/window_options",
                                        "Unexpected argument: %1 (a scenario is given as "
                                        "--simulate=SCENARIO)")
                .arg(parser.positionalArguments().constFirst());
        return result;
    }
    // The last of two values would win unseen: say so instead.
    for (const QString& name : parser.optionNames()) {
        if (name != QLatin1String("h") && parser.values(name).size() > 1) {
            result.error =
                QCoreApplication::translate("launch/window_options", "--%1 is given more than once")
                    .arg(name);
            return result;
        }
    }
    if (parser.isSet(simulateOption)) {
        const QString name = parser.value(simulateOption);
        result.error = scenarioError(name);
        if (!result.error.isEmpty())
            return result;
        result.simulate = name;
    }
    if (parser.isSet(traceOption)) {
        result.tracePath = parser.value(traceOption);
        if (result.tracePath.isEmpty()) {
            result.error =
                QCoreApplication::translate("launch/window_options", "--trace needs a file name");
            return result;
        }
    }
    if (takesResults && parser.isSet(resultsOption)) {
        result.resultsPath = parser.value(resultsOption);
        if (result.resultsPath.isEmpty()) {
            result.error =
                QCoreApplication::translate("launch/window_options", "--results needs a file name");
            return result;
        }
    }
    if (takesMetrics && parser.isSet(metricsOption)) {
        MetricsAddress address;
        if (!parseMetricsAddress(parser.value(metricsOption), address, result.error))
            return result;
        result.metrics = address;
    }
    if (takesShiftFields) {
        result.operatorName = parser.value(operatorOption).trimmed();
        result.lot = parser.value(lotOption).trimmed();
        result.workOrder = parser.value(workOrderOption).trimmed();
    }
    if (parser.isSet(traceLimitOption)) {
        if (!parseTraceLimit(parser.value(traceLimitOption), result.traceLimitBytes, result.error))
            return result;
        if (result.tracePath.isEmpty())
            result.error = QCoreApplication::translate("launch/window_options",
                                                       "--trace-limit needs --trace FILE");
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
        if (const QString error = checkTrace(options.tracePath); !error.isEmpty())
            return traceRefused(options, programName, error);
    }
    std::string error;
    if (!options.resultsPath.isEmpty() &&
        !core::checkWritable(options.resultsPath.toStdString(), core::OpenMode::Append, error)) {
        printTo(stderr, QCoreApplication::translate("launch/window_options",
                                                    "%1: cannot write the results to %2: %3\n")
                            .arg(programName, options.resultsPath, QString::fromStdString(error)));
        return kUsageError;
    }
    return std::nullopt;
}

std::optional<int> openTraceOf(const WindowOptions& options, const QString& programName) {
    if (options.tracePath.isEmpty())
        return std::nullopt;
    if (const QString error = openTrace(options.tracePath, options.traceLimitBytes, programName);
        !error.isEmpty())
        return traceRefused(options, programName, error);
    return std::nullopt;
}

} // namespace quelmar::launch
