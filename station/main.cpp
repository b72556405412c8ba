// quelmar-d115-station: the production-line window. Controllers plugged into
// a hub are updated one tile each, with the same engine as the other two
// programs.
#include "app/command_line.h"
#include "devicelink/trace.h"
#include "launch/backend_choice.h"
#include "launch/simulate_option.h"
#include "station/station_window.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <string>

// The window program's resources hold the icon; a static library's resources
// are registered by name, outside any namespace.
static void initIconResource() {
    Q_INIT_RESOURCE(quelmar_app);
}

namespace {

constexpr int kUsageError = 2;
const QString kProgramName = QStringLiteral("quelmar-d115-station");
const QString kVersion = QStringLiteral(QUELMAR_VERSION);

void printTo(std::FILE* stream, const QString& text) {
    std::fputs(qPrintable(text), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char* argv[]) {
    // Options first: a wrong option, help and the version need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const quelmar::app::CommandLine options = quelmar::app::parseCommandLine(arguments);
    if (!options.error.isEmpty()) {
        printTo(stderr, QStringLiteral("%1: %2\n").arg(kProgramName, options.error));
        return kUsageError;
    }
    if (options.help) {
        printTo(stdout, options.helpText);
        return 0;
    }
    if (options.version) {
        printTo(stdout, QStringLiteral("%1 %2\n").arg(kProgramName, kVersion));
        return 0;
    }
    if (!options.tracePath.isEmpty()) {
        std::string error;
        if (!quelmar::devicelink::trace::open(options.tracePath.toStdString(), error)) {
            printTo(stderr,
                    QStringLiteral("%1: cannot write the trace to %2: %3\n")
                        .arg(kProgramName, options.tracePath, QString::fromStdString(error)));
            return kUsageError;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(kProgramName);
    QApplication::setApplicationDisplayName(quelmar::station::kStationTitle);
    QApplication::setApplicationVersion(kVersion);
    QApplication::setDesktopFileName(kProgramName);
    initIconResource();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quelmar-d115.png")));

    int result = 0;
    {
        std::optional<std::string> scenario;
        if (options.simulate)
            scenario = options.simulate->toStdString();
        quelmar::station::StationWindow window(quelmar::launch::makeBackend(scenario),
                                               quelmar::launch::speedOf(options.simulate));
        window.show();
        result = QApplication::exec();
    }
    quelmar::devicelink::trace::close();
    return result;
}
