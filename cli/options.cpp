#include "cli/options.h"

#include "cli/exit_codes.h"
#include "core/timing.h"
#include "launch/simulate_option.h"
#include "launch/trace_option.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>

namespace quelmar::cli {

namespace {

struct CommandName {
    const char* name;
    Command command;
    const char* summary;
};

constexpr CommandName kCommands[] = {
    {"list", Command::List,
     QT_TRANSLATE_NOOP("cli/options",
                       "every controller present: mode, IDs, port, firmware version")},
    {"info", Command::Info,
     QT_TRANSLATE_NOOP("cli/options",
                       "the built-in image: checksum, SHA-256, version, size, vendor IDs")},
    {"update", Command::Update,
     QT_TRANSLATE_NOOP("cli/options", "update a controller (or --all of them, or --loop)")},
    {"dump", Command::Dump,
     QT_TRANSLATE_NOOP("cli/options", "read the controller's programmed memory into FILE")},
    {"journal", Command::Journal,
     QT_TRANSLATE_NOOP(
         "cli/options",
         "every file of the keep-block journal's folder, for --keep-block-from, and how many "
         "set-aside copies wait for their unit")},
};

QString scenarioList() {
    return launch::scenarioNames().join(QStringLiteral(", "));
}

// Options without a required value in QCommandLineParser's sense: a bare
// "--simulate" means the default scenario; a bare "--wait" (last, or
// followed by another option) means for ever, and is taken out and counted
// here, since any value it were given could also have been typed. Whatever
// else follows --wait is its value, so that a wrong number is named as one.
QStringList withOptionalValues(const QStringList& arguments, int& bareWaits) {
    QStringList out;
    bareWaits = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--wait")) {
            const bool bare = i + 1 == arguments.size() ||
                              arguments[i + 1].startsWith(QLatin1String("--")) ||
                              arguments[i + 1] == QLatin1String("-h");
            if (bare)
                ++bareWaits;
            else
                out << arg;
        } else {
            out << launch::withSimulateValue(arg);
        }
    }
    return out;
}

// The one limit behind the help text, the check and its error message, so that the three cannot
// disagree. A fraction of a second is cut off.
long long longestWaitSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(timing::kLongestDeviceWait).count();
}

QString overview() {
    QString text = QCoreApplication::translate(
        "cli/options",
        "Usage: quelmar-d115-cli COMMAND [OPTIONS]\n"
        "Firmware updater of the QUELMAR D115 game controller, for terminals and scripts.\n\n"
        "Commands:\n");
    for (const auto& c : kCommands)
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(c.name).leftJustified(7),
                         QCoreApplication::translate("cli/options", c.summary));
    text += QCoreApplication::translate(
                "cli/options",
                "\nOptions:\n"
                "  --simulate[=SCENARIO]  Use simulated controllers instead of real devices.\n"
                "  --trace FILE           Write every exchange with a claimed device to FILE.\n"
                "  --trace-limit MIB      Rotate the trace at MIB mebibytes (default 64).\n"
                "  --results FILE         Append each controller's result to FILE as a JSON "
                "line.\n"
                "  --json                 One JSON object per line for every event.\n"
                "  --quiet                Print the result line only.\n"
                "  -h, --help             Show this help, or a command's with COMMAND --help.\n"
                "  --version              Print the version.\n\n"
                "'quelmar-d115-cli COMMAND --help' tells which options a command takes.\n\n") +
            exitCodeHelp();
    return text;
}

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("cli/options", "Show this help.")};
    QCommandLineOption simulate{
        QStringLiteral("simulate"),
        QCoreApplication::translate(
            "cli/options",
            "Use simulated controllers instead of real devices. SCENARIO is NAME[,count=N]"
            "[,unit=K][,speed=S]: NAME is one of %1 (default: %2); %3.")
            .arg(scenarioList(), launch::kDefaultScenario, launch::scenarioOptionsText()),
        QStringLiteral("SCENARIO")};
    QCommandLineOption trace{
        QStringLiteral("trace"),
        QCoreApplication::translate("cli/options",
                                    "Write every exchange with a claimed device to FILE."),
        QStringLiteral("FILE")};
    QCommandLineOption traceLimit{QStringLiteral("trace-limit"), launch::traceLimitHelp(),
                                  QStringLiteral("MIB")};
    QCommandLineOption results{
        QStringLiteral("results"),
        QCoreApplication::translate(
            "cli/options",
            "Append each controller's result to FILE as one JSON line, synced before "
            "it is shown."),
        QStringLiteral("FILE")};
    QCommandLineOption json{
        QStringLiteral("json"),
        QCoreApplication::translate("cli/options", "One JSON object per line for every event.")};
    QCommandLineOption quiet{
        QStringLiteral("quiet"),
        QCoreApplication::translate("cli/options", "Print the result line only.")};
    // The dump has no result line: quiet, it prints nothing but errors.
    QCommandLineOption quietDump{
        QStringLiteral("quiet"),
        QCoreApplication::translate("cli/options", "Print nothing but errors.")};
    QCommandLineOption port{
        QStringLiteral("port"),
        QCoreApplication::translate("cli/options",
                                    "The controller at this USB port (as 'list' shows it)."),
        QStringLiteral("PORT")};
    QCommandLineOption wait{
        QStringLiteral("wait"),
        QCoreApplication::translate(
            "cli/options", "With no controller present, wait up to SECONDS for one: a whole number "
                           "from 0 to %1 (default 0); --wait alone waits for ever.")
            .arg(longestWaitSeconds()),
        QStringLiteral("SECONDS")};
    QCommandLineOption all{QStringLiteral("all"),
                           QCoreApplication::translate(
                               "cli/options", "Update every controller present at the same time.")};
    QCommandLineOption loop{
        QStringLiteral("loop"),
        QCoreApplication::translate(
            "cli/options", "Update every controller as it is plugged in, until interrupted.")};
    QCommandLineOption force{
        QStringLiteral("force"),
        QCoreApplication::translate(
            "cli/options", "Update also a controller that already runs the image's version.")};
    QCommandLineOption keepBlockFrom{
        QStringLiteral("keep-block-from"),
        QCoreApplication::translate(
            "cli/options", "Write the keep block of the journal file NAME (as 'journal' lists it) "
                           "onto the controller at --port, whose keep block must read erased; "
                           "updates it even when it runs the image's version."),
        QStringLiteral("NAME")};
    QCommandLineOption keepBlockFor{
        QStringLiteral("keep-block-for"),
        QCoreApplication::translate(
            "cli/options",
            "Write the keep block recorded for the controller with the serial number "
            "SERIAL (as on its label), found in the journal or in the --records "
            "files, onto the controller at --port, whose keep block must read "
            "erased; updates it even when it runs the image's version."),
        QStringLiteral("SERIAL")};
    QCommandLineOption records{
        QStringLiteral("records"),
        QCoreApplication::translate(
            "cli/options", "With --keep-block-for: results files (of any station) to search too; "
                           "--records may be given more than once, and the names after it are "
                           "records files as well."),
        QStringLiteral("FILE")};
    QCommandLineOption metrics{QStringLiteral("metrics"), launch::metricsHelp(),
                               QStringLiteral("[ADDRESS:]PORT")};
};

void addFor(Command command, Parser& p) {
    p.parser.addOption(p.help);
    // Only the commands that talk to a controller take a scenario or a trace.
    if (command == Command::List || command == Command::Update || command == Command::Dump) {
        p.parser.addOption(p.simulate);
        p.parser.addOption(p.trace);
        p.parser.addOption(p.traceLimit);
    }
    switch (command) {
    case Command::List:
        p.parser.addOption(p.json);
        break;
    case Command::Info:
        p.parser.addOption(p.json);
        break;
    case Command::Update:
        p.parser.addOption(p.json);
        p.parser.addOption(p.quiet);
        p.parser.addOption(p.port);
        p.parser.addOption(p.wait);
        p.parser.addOption(p.all);
        p.parser.addOption(p.loop);
        p.parser.addOption(p.force);
        p.parser.addOption(p.results);
        p.parser.addOption(p.keepBlockFrom);
        p.parser.addOption(p.keepBlockFor);
        p.parser.addOption(p.records);
        p.parser.addOption(p.metrics);
        break;
    case Command::Journal:
        p.parser.addOption(p.json);
        break;
    case Command::Dump:
        p.parser.addOption(p.port);
        p.parser.addOption(p.quietDump);
        p.parser.addPositionalArgument(
            QStringLiteral("FILE"),
            QCoreApplication::translate("cli/options", "Where the 14,336 bytes go."));
        break;
    case Command::None:
        break;
    }
}

QString commandHelp(Command command, const CommandName& name, Parser& p) {
    QString text = p.parser.helpText();
    // The parser names the program, not the command; and it shows required
    // values where these two take optional ones.
    // The parser's words are Qt's own, translated with Qt's catalogue.
    const QString options = QCoreApplication::translate("QCommandLineParser", "[options]");
    text.replace(options, QStringLiteral("%1 ").arg(name.name) + options);
    // The parser names the program as it was started; the help names it plainly.
    const QString started = QCoreApplication::arguments().value(0);
    if (!started.isEmpty())
        text.replace(QCoreApplication::translate("QCommandLineParser", "Usage: %1").arg(started) +
                         u' ',
                     QCoreApplication::translate("QCommandLineParser", "Usage: %1")
                             .arg(QStringLiteral("quelmar-d115-cli")) +
                         u' ');
    text.replace(QStringLiteral("--simulate <SCENARIO>"), QStringLiteral("--simulate[=SCENARIO]"));
    text.replace(QStringLiteral("--wait <SECONDS>"), QStringLiteral("--wait [SECONDS]"));
    text.replace(QStringLiteral("--records <FILE>"), QStringLiteral("--records <FILE>..."));
    text = QStringLiteral("%1: %2\n\n")
               .arg(QString::fromLatin1(name.name),
                    QCoreApplication::translate("cli/options", name.summary)) +
           text;
    if (command == Command::Update)
        text += QCoreApplication::translate(
            "cli/options",
            "\nWhile any update runs, sleep and shutdown are held off (a logind inhibitor lock\n"
            "that names the USB ports), and let go when the last one ends. A hang-up (SIGHUP)\n"
            "is taken like SIGTERM: the running updates end first. When the reader of stdout\n"
            "goes away, only the output stops.\n");
    if (command == Command::Update || command == Command::Dump)
        text += QStringLiteral("\n") + exitCodeHelp();
    return text;
}

} // namespace

Options parseOptions(const QStringList& arguments) {
    Options options;
    options.helpText = overview();
    if (arguments.size() < 2) {
        options.error = QCoreApplication::translate(
            "cli/options", "No command given. Run 'quelmar-d115-cli --help' for the "
                           "list of commands.");
        return options;
    }
    const QString first = arguments[1];
    if (first == QLatin1String("--help") || first == QLatin1String("-h") ||
        first == QLatin1String("help")) {
        options.help = true;
        return options;
    }
    if (first == QLatin1String("--version")) {
        options.version = true;
        return options;
    }
    const CommandName* name = nullptr;
    for (const auto& c : kCommands) {
        if (first == QLatin1String(c.name))
            name = &c;
    }
    if (!name) {
        options.error =
            QCoreApplication::translate("cli/options",
                                        "Unknown command '%1'. Run 'quelmar-d115-cli --help' for "
                                        "the list of commands.")
                .arg(first);
        return options;
    }
    options.command = name->command;

    Parser p;
    addFor(options.command, p);
    options.helpText = commandHelp(options.command, *name, p);
    int bareWaits = 0;
    QStringList rest = withOptionalValues(arguments, bareWaits);
    rest.removeAt(1); // the command
    if (bareWaits > 0 && options.command != Command::Update)
        rest << QStringLiteral("--wait"); // for the parser to refuse as it refuses any
    const QString seeHelp =
        QCoreApplication::translate("cli/options", "Run 'quelmar-d115-cli %1 --help'.")
            .arg(QString::fromLatin1(name->name));
    if (!p.parser.parse(rest)) {
        // The parser's own sentences end in a full stop, or do not.
        QString error = p.parser.errorText();
        if (!error.endsWith(QLatin1Char('.')))
            error += QLatin1Char('.');
        options.error = error + QLatin1Char(' ') + seeHelp;
        return options;
    }
    options.help = p.parser.isSet(p.help);
    if (options.help)
        return options;

    const QStringList positional = p.parser.positionalArguments();
    // A shell's pattern after --records gives the files as they come.
    const bool recordsGiven = options.command == Command::Update &&
                              p.parser.optionNames().contains(QStringLiteral("records"));
    if (recordsGiven) {
        options.recordsFiles = p.parser.values(p.records) + positional;
    } else if (options.command == Command::Dump) {
        if (positional.size() != 1 || positional.first().isEmpty()) {
            options.error = QCoreApplication::translate("cli/options",
                                                        "dump needs exactly one FILE to write to.");
            return options;
        }
        options.dumpFile = positional.first();
    } else if (!positional.isEmpty()) {
        options.error =
            QCoreApplication::translate(
                "cli/options", "Unexpected argument '%1'. Run 'quelmar-d115-cli %2 --help'.")
                .arg(positional.first(), QString::fromLatin1(name->name));
        return options;
    }

    // The last of two values would win unseen: say so instead.
    for (const QString& option : p.parser.optionNames()) {
        const bool many = option == QLatin1String("h") || option == QLatin1String("records");
        const qsizetype given =
            p.parser.values(option).size() + (option == QLatin1String("wait") ? bareWaits : 0);
        if (!many && given > 1) {
            options.error =
                QCoreApplication::translate("cli/options", "--%1 is given more than once. %2")
                    .arg(option, seeHelp);
            return options;
        }
    }
    if (bareWaits > 1) {
        options.error =
            QCoreApplication::translate("cli/options", "--wait is given more than once. %1")
                .arg(seeHelp);
        return options;
    }
    const auto isSet = [&](const QCommandLineOption& o) {
        return p.parser.optionNames().contains(o.names().constFirst()) && p.parser.isSet(o);
    };
    if (isSet(p.simulate)) {
        const QString scenario = p.parser.value(p.simulate);
        const QString problem = launch::scenarioError(scenario);
        if (!problem.isEmpty()) {
            options.error = problem + QLatin1Char('.');
            return options;
        }
        options.simulate = scenario;
    }
    if (isSet(p.trace)) {
        options.tracePath = p.parser.value(p.trace);
        if (options.tracePath.isEmpty()) {
            options.error =
                QCoreApplication::translate("cli/options", "--trace needs a file name.");
            return options;
        }
    }
    if (isSet(p.traceLimit)) {
        QString error;
        if (!launch::parseTraceLimit(p.parser.value(p.traceLimit), options.traceLimitBytes,
                                     error)) {
            options.error = error + QLatin1Char('.');
            return options;
        }
        if (options.tracePath.isEmpty()) {
            options.error =
                QCoreApplication::translate("cli/options", "--trace-limit needs --trace FILE.");
            return options;
        }
    }
    options.json = isSet(p.json);
    options.quiet = isSet(p.quiet) || isSet(p.quietDump);
    options.all = isSet(p.all);
    options.loop = isSet(p.loop);
    options.force = isSet(p.force);
    if (isSet(p.port)) {
        options.port = p.parser.value(p.port);
        if (options.port->isEmpty() || options.port->contains(QLatin1Char(' '))) {
            options.error = QCoreApplication::translate(
                "cli/options", "--port needs a port as 'list' shows it, e.g. 1-2.3.");
            return options;
        }
    }
    if (isSet(p.results)) {
        options.resultsPath = p.parser.value(p.results);
        if (options.resultsPath.isEmpty()) {
            options.error =
                QCoreApplication::translate("cli/options", "--results needs a file name.");
            return options;
        }
    }
    if (bareWaits > 0) {
        options.waitSeconds = kWaitForever;
    } else if (isSet(p.wait)) {
        const QString value = p.parser.value(p.wait);
        // Decimal digits only: no sign, no hex, no exponent, no word.
        bool ok = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        const qulonglong seconds = ok ? value.toULongLong(&ok) : 0;
        if (!ok || seconds > static_cast<qulonglong>(longestWaitSeconds())) {
            options.error =
                QCoreApplication::translate("cli/options",
                                            "--wait takes a whole number of seconds from 0 to %1, "
                                            "not '%2'; --wait alone waits for ever.")
                    .arg(longestWaitSeconds())
                    .arg(value);
            return options;
        }
        options.waitSeconds = static_cast<int>(seconds);
    }
    if (options.json && options.quiet) {
        options.error = QCoreApplication::translate("cli/options",
                                                    "--json and --quiet cannot be used together.");
        return options;
    }
    if (options.all && options.port) {
        options.error =
            QCoreApplication::translate("cli/options", "--all and --port cannot be used together.");
        return options;
    }
    // The loop waits for the next controller until it is stopped.
    if (options.loop && (bareWaits > 0 || isSet(p.wait))) {
        options.error = QCoreApplication::translate(
            "cli/options", "--wait and --loop cannot be used together: --loop waits until it is "
                           "stopped.");
        return options;
    }
    if (isSet(p.keepBlockFrom)) {
        options.keepBlockFrom = p.parser.value(p.keepBlockFrom);
        // One controller's bytes, for one controller named by its port.
        if (!options.port || options.loop) {
            options.error = QCoreApplication::translate(
                "cli/options", "--keep-block-from needs --port PORT, and no --loop.");
            return options;
        }
        if (options.keepBlockFrom.isEmpty()) {
            options.error = QCoreApplication::translate(
                "cli/options", "--keep-block-from needs a NAME as 'journal' lists it.");
            return options;
        }
    }
    if (isSet(p.keepBlockFor)) {
        options.keepBlockFor = p.parser.value(p.keepBlockFor);
        if (!options.port || options.loop || !options.keepBlockFrom.isEmpty()) {
            options.error = QCoreApplication::translate(
                "cli/options",
                "--keep-block-for needs --port PORT, and neither --loop nor --keep-block-from.");
            return options;
        }
        if (options.keepBlockFor.isEmpty()) {
            options.error = QCoreApplication::translate(
                "cli/options",
                "--keep-block-for needs the serial number on the controller's label.");
            return options;
        }
    }
    if (recordsGiven) {
        if (options.keepBlockFor.isEmpty()) {
            options.error = QCoreApplication::translate("cli/options",
                                                        "--records needs --keep-block-for SERIAL.");
            return options;
        }
        if (options.recordsFiles.contains(QString())) {
            options.error =
                QCoreApplication::translate("cli/options", "--records needs a file name.");
            return options;
        }
    }
    if (isSet(p.metrics)) {
        launch::MetricsAddress address;
        QString error;
        if (!launch::parseMetricsAddress(p.parser.value(p.metrics), address, error)) {
            options.error = error + QLatin1Char('.');
            return options;
        }
        // A single update ends before anyone would scrape it.
        if (!options.loop) {
            options.error = QCoreApplication::translate(
                "cli/options", "--metrics needs --loop: it serves a line's metrics.");
            return options;
        }
        options.metrics = address;
    }
    return options;
}

} // namespace quelmar::cli
