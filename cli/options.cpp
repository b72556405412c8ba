#include "cli/options.h"

#include "cli/exit_codes.h"
#include "core/timing.h"
#include "launch/simulate_option.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <chrono>

namespace quelmar::cli {

namespace {

struct CommandName {
    const char* name;
    Command command;
    const char* summary;
};

constexpr CommandName kCommands[] = {
    {"list", Command::List, "every controller present: mode, IDs, port, firmware version"},
    {"info", Command::Info, "the built-in image: checksum, version, size, vendor IDs"},
    {"update", Command::Update, "update a controller (or --all of them, or --loop)"},
    {"dump", Command::Dump, "read the controller's programmed memory into FILE"},
};

QString scenarioList() {
    return launch::scenarioNames().join(QStringLiteral(", "));
}

// Options without a required value in QCommandLineParser's sense: a bare
// "--simulate" means the default scenario, a bare "--wait" (not followed by
// a number) means for ever.
QStringList withOptionalValues(const QStringList& arguments) {
    QStringList out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--wait")) {
            bool isNumber = false;
            if (i + 1 < arguments.size())
                arguments[i + 1].toInt(&isNumber);
            if (!isNumber)
                out << QStringLiteral("--wait=%1").arg(kWaitForever);
            else
                out << arg;
        } else {
            out << launch::withSimulateValue(arg);
        }
    }
    return out;
}

QString overview() {
    QString text = QStringLiteral(
        "Usage: quelmar-d115-cli COMMAND [OPTIONS]\n"
        "Firmware updater of the QUELMAR D115 game controller, for terminals and scripts.\n\n"
        "Commands:\n");
    for (const auto& c : kCommands)
        text +=
            QStringLiteral("  %1  %2\n")
                .arg(QString::fromLatin1(c.name).leftJustified(7), QString::fromLatin1(c.summary));
    text += QStringLiteral(
                "\nOptions:\n"
                "  --simulate[=SCENARIO]  Use simulated controllers instead of real devices.\n"
                "  --trace FILE           Write every exchange with a claimed device to FILE.\n"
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
                            QStringLiteral("Show this help.")};
    QCommandLineOption simulate{
        QStringLiteral("simulate"),
        QStringLiteral(
            "Use simulated controllers instead of real devices. SCENARIO is NAME[,count=N]"
            "[,unit=K][,speed=S]; NAME is one of: %1 (default: %2). 'line' runs until "
            "stopped: a new controller on each port GAP ms after the last left "
            "([,gap=GAP][,faults=PERCENT][,seed=N]).")
            .arg(scenarioList(), launch::kDefaultScenario),
        QStringLiteral("SCENARIO")};
    QCommandLineOption trace{QStringLiteral("trace"),
                             QStringLiteral("Write every exchange with a claimed device to FILE."),
                             QStringLiteral("FILE")};
    QCommandLineOption json{QStringLiteral("json"),
                            QStringLiteral("One JSON object per line for every event.")};
    QCommandLineOption quiet{QStringLiteral("quiet"),
                             QStringLiteral("Print the result line only.")};
    QCommandLineOption port{QStringLiteral("port"),
                            QStringLiteral("The controller at this USB port (as 'list' shows it)."),
                            QStringLiteral("PORT")};
    QCommandLineOption wait{
        QStringLiteral("wait"),
        QStringLiteral("With no controller present, wait up to SECONDS for one (default 0; "
                       "--wait alone waits for ever)."),
        QStringLiteral("SECONDS")};
    QCommandLineOption all{QStringLiteral("all"),
                           QStringLiteral("Update every controller present at the same time.")};
    QCommandLineOption loop{
        QStringLiteral("loop"),
        QStringLiteral("Update every controller as it is plugged in, until interrupted.")};
    QCommandLineOption force{
        QStringLiteral("force"),
        QStringLiteral("Update also a controller that already runs the image's version.")};
};

void addFor(Command command, Parser& p) {
    p.parser.addOption(p.help);
    p.parser.addOption(p.simulate);
    p.parser.addOption(p.trace);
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
        break;
    case Command::Dump:
        p.parser.addOption(p.port);
        p.parser.addOption(p.quiet);
        p.parser.addPositionalArgument(QStringLiteral("FILE"),
                                       QStringLiteral("Where the 14,336 bytes go."));
        break;
    case Command::None:
        break;
    }
}

QString commandHelp(Command command, const CommandName& name, Parser& p) {
    QString text = p.parser.helpText();
    // The parser names the program, not the command; and it shows required
    // values where these two take optional ones.
    text.replace(QStringLiteral("[options]"), QStringLiteral("%1 [options]").arg(name.name));
    // The parser names the program as it was started; the help names it plainly.
    const QString started = QCoreApplication::arguments().value(0);
    if (!started.isEmpty())
        text.replace(QStringLiteral("Usage: %1 ").arg(started),
                     QStringLiteral("Usage: quelmar-d115-cli "));
    text.replace(QStringLiteral("--simulate <SCENARIO>"), QStringLiteral("--simulate[=SCENARIO]"));
    text.replace(QStringLiteral("--wait <SECONDS>"), QStringLiteral("--wait [SECONDS]"));
    text = QStringLiteral("%1: %2\n\n")
               .arg(QString::fromLatin1(name.name), QString::fromLatin1(name.summary)) +
           text;
    if (command == Command::Update || command == Command::Dump)
        text += QStringLiteral("\n") + exitCodeHelp();
    return text;
}

} // namespace

Options parseOptions(const QStringList& arguments) {
    Options options;
    options.helpText = overview();
    if (arguments.size() < 2) {
        options.error = QStringLiteral("No command given. Run 'quelmar-d115-cli --help' for the "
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
        options.error = QStringLiteral("Unknown command '%1'. Run 'quelmar-d115-cli --help' for "
                                       "the list of commands.")
                            .arg(first);
        return options;
    }
    options.command = name->command;

    Parser p;
    addFor(options.command, p);
    options.helpText = commandHelp(options.command, *name, p);
    QStringList rest = withOptionalValues(arguments);
    rest.removeAt(1); // the command
    if (!p.parser.parse(rest)) {
        options.error = p.parser.errorText() + QStringLiteral(". Run 'quelmar-d115-cli %1 --help'.")
                                                   .arg(QString::fromLatin1(name->name));
        return options;
    }
    options.help = p.parser.isSet(p.help);
    if (options.help)
        return options;

    const QStringList positional = p.parser.positionalArguments();
    if (options.command == Command::Dump) {
        if (positional.size() != 1 || positional.first().isEmpty()) {
            options.error = QStringLiteral("dump needs exactly one FILE to write to.");
            return options;
        }
        options.dumpFile = positional.first();
    } else if (!positional.isEmpty()) {
        options.error =
            QStringLiteral("Unexpected argument '%1'. Run 'quelmar-d115-cli %2 --help'.")
                .arg(positional.first(), QString::fromLatin1(name->name));
        return options;
    }

    if (p.parser.isSet(p.simulate)) {
        const QString scenario = p.parser.value(p.simulate);
        if (!launch::isKnownScenario(scenario)) {
            options.error = QStringLiteral("Unknown scenario '%1'; known scenarios: %2 (options: "
                                           "count=N, unit=K, speed=S).")
                                .arg(scenario, scenarioList());
            return options;
        }
        options.simulate = scenario;
    }
    if (p.parser.isSet(p.trace)) {
        options.tracePath = p.parser.value(p.trace);
        if (options.tracePath.isEmpty()) {
            options.error = QStringLiteral("--trace needs a file name.");
            return options;
        }
    }
    const auto isSet = [&](const QCommandLineOption& o) {
        return p.parser.optionNames().contains(o.names().constFirst()) && p.parser.isSet(o);
    };
    options.json = isSet(p.json);
    options.quiet = isSet(p.quiet);
    options.all = isSet(p.all);
    options.loop = isSet(p.loop);
    options.force = isSet(p.force);
    if (isSet(p.port)) {
        options.port = p.parser.value(p.port);
        if (options.port->isEmpty() || options.port->contains(QLatin1Char(' '))) {
            options.error = QStringLiteral("--port needs a port as 'list' shows it, e.g. 1-2.3.");
            return options;
        }
    }
    if (isSet(p.wait)) {
        bool ok = false;
        options.waitSeconds = p.parser.value(p.wait).toInt(&ok);
        if (!ok || (options.waitSeconds < 0 && options.waitSeconds != kWaitForever)) {
            options.error = QStringLiteral("--wait takes a number of seconds, e.g. --wait 30.");
            return options;
        }
        const auto longest =
            std::chrono::duration_cast<std::chrono::seconds>(timing::kLongestDeviceWait).count();
        if (options.waitSeconds > longest) {
            options.error = QStringLiteral("--wait takes at most %1 seconds; --wait alone waits "
                                           "for ever.")
                                .arg(longest);
            return options;
        }
    }
    if (options.json && options.quiet) {
        options.error = QStringLiteral("--json and --quiet cannot be used together.");
        return options;
    }
    if (options.all && options.port) {
        options.error = QStringLiteral("--all and --port cannot be used together.");
        return options;
    }
    return options;
}

} // namespace quelmar::cli
