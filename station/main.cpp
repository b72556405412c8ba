// quelmar-d115-station: the production-line window. Controllers plugged into
// a hub are updated one tile each, with the same engine as the other two
// programs.
#include "devicelink/trace.h"
#include "launch/backend_choice.h"
#include "launch/simulate_option.h"
#include "launch/window_options.h"
#include "station/session_end.h"
#include "station/station_window.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

#include <optional>
#include <string>

// A static library's resources are registered by name, outside any namespace.
static void initIconResource() {
    Q_INIT_RESOURCE(quelmar_station);
}

namespace {

const QString kProgramName = QStringLiteral("quelmar-d115-station");
const QString kVersion = QStringLiteral(QUELMAR_VERSION);
const QString kDescription =
    QStringLiteral("Production-line window of the QUELMAR D115 firmware updater: every controller "
                   "plugged in is updated, one tile per USB port. While updates run, sleep and "
                   "shutdown are held off (a logind inhibitor lock); a logout waits for them.");

} // namespace

int main(int argc, char* argv[]) {
    // Options first: a wrong option, help and the version need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const quelmar::launch::WindowOptions options =
        quelmar::launch::parseWindowOptions(arguments, kDescription);
    if (const auto exitCode = quelmar::launch::actBeforeWindow(options, kProgramName, kVersion))
        return *exitCode;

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
        // A logout or a shutdown waits for the running updates.
        const quelmar::station::SessionEnd sessionEnd([&window] { window.closeWhenDone(); });
        window.show();
        result = QApplication::exec();
    }
    quelmar::devicelink::trace::close();
    return result;
}
