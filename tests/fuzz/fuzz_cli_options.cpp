// The command-line updater's options: any arguments are refused with a
// reason or give options that hold together, as main relies on.
#include "cli/options.h"
#include "fuzz/fuzz_args.h"
#include "simulator/scenario.h"

#include <QCoreApplication>

using namespace quelmar;
using namespace quelmar::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The help text names the program from the application's arguments.
    static int argc = 1;
    static char program[] = "quelmar-d115-cli";
    static char* argv[] = {program, nullptr};
    static QCoreApplication app(argc, argv);

    const cli::Options options =
        cli::parseOptions(argumentsOf(QStringLiteral("quelmar-d115-cli"), data, size));
    require(!options.helpText.isEmpty(), "no help text");
    if (!options.error.isEmpty() || options.help || options.version)
        return 0;
    require(options.command != cli::Command::None, "no command and no error");
    if (options.simulate)
        require(sim::parseScenario(options.simulate->toStdString()).has_value(),
                "a scenario the simulator refuses was taken");
    require(options.waitSeconds >= 0 || options.waitSeconds == cli::kWaitForever,
            "a negative wait was taken");
    require(!(options.loop && options.waitSeconds != 0), "--wait taken with --loop");
    require(!(options.json && options.quiet), "--json and --quiet both taken");
    require(!(options.all && options.port), "--all and --port both taken");
    if (options.port)
        require(!options.port->isEmpty() && !options.port->contains(QLatin1Char(' ')),
                "a port with no name or with a space was taken");
    require((options.command == cli::Command::Dump) != options.dumpFile.isEmpty(),
            "dump without a file, or a file without dump");
    if (!options.keepBlockFor.isEmpty())
        require(options.port && !options.loop && options.keepBlockFrom.isEmpty(),
                "--keep-block-for taken without one port, or with --loop or --keep-block-from");
    require(options.recordsFiles.isEmpty() ||
                (!options.keepBlockFor.isEmpty() && !options.recordsFiles.contains(QString())),
            "records files taken without --keep-block-for, or one without a name");
    return 0;
}
