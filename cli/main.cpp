// quelmar-d115-cli: the firmware updater of the QUELMAR D115 game controller
// for terminals, scripts and production lines. Qt Core only: no display.
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/options.h"
#include "cli/run_files.h"
#include "cli/update_words.h"
#include "core/stop_signals.h"
#include "devicelink/trace.h"
#include "launch/backend_choice.h"
#include "metrics/metrics_server.h"
#include "update/firmware_image.h"

#include <QCoreApplication>

#include <cstdio>
#include <optional>
#include <string>

namespace {

void printTo(std::FILE* stream, const QString& text) {
    std::fputs(qPrintable(text), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char* argv[]) {
    // A reader of stdout that went away (`| head`, a dead tee) ends the
    // output, never the program: a write then fails and the Reporter stops
    // writing there, while every running update goes on to its end.
    quelmar::core::ignoreBrokenPipes();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quelmar-d115-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUELMAR_VERSION));

    using namespace quelmar::cli;
    const Options options = parseOptions(QCoreApplication::arguments());
    if (!options.error.isEmpty()) {
        printTo(stderr, QStringLiteral("quelmar-d115-cli: %1\n").arg(options.error));
        return kExitUsage;
    }
    if (options.help) {
        printTo(stdout, options.helpText);
        return kExitOk;
    }
    if (options.version) {
        printTo(
            stdout,
            QStringLiteral("quelmar-d115-cli %1\n").arg(QCoreApplication::applicationVersion()));
        return kExitOk;
    }
    if (options.command == Command::Info)
        return runInfo(options);
    if (options.command == Command::Journal)
        return runJournal(options);

    // A damaged binary writes nothing: refused before any file is opened.
    const quelmar::update::ImageIntegrity& integrity = quelmar::update::builtInImageIntegrity();
    if (options.command == Command::Update && !integrity.intact()) {
        printTo(stderr,
                QStringLiteral("quelmar-d115-cli: %1\n").arg(damagedImageSentence(integrity)));
        return kExitDamagedImage;
    }

    // The metrics' port before any file: one taken leaves every file as it was.
    int metricsSocket = -1;
    if (options.metrics) {
        QString error;
        metricsSocket = quelmar::metrics::listenOn(*options.metrics, error);
        if (metricsSocket < 0) {
            printTo(stderr, QStringLiteral("quelmar-d115-cli: cannot serve the metrics on %1: %2. "
                                           "Choose another port with --metrics.\n")
                                .arg(options.metrics->text(), error));
            return kExitUsage;
        }
    }
    RunFiles files;
    if (const auto refused = openRunFiles(options, files))
        return *refused;
    std::optional<std::string> scenario;
    if (options.simulate)
        scenario = options.simulate->toStdString();

    int code = kExitOk;
    switch (options.command) {
    case Command::List:
        code = runList(options, quelmar::launch::makeBackend(scenario));
        break;
    case Command::Dump:
        code = runDump(options, quelmar::launch::makeBackend(scenario));
        break;
    case Command::Update:
        code = runUpdate(options, files, quelmar::launch::makeBackend(scenario), metricsSocket);
        break;
    case Command::Info:
    case Command::Journal:
    case Command::None:
        break;
    }
    quelmar::devicelink::trace::close();
    return code;
}
