// quelmar-d115: the firmware updater of the QUELMAR D115 game controller.
#include "app/main_window.h"
#include "devicelink/trace.h"
#include "launch/backend_choice.h"
#include "launch/window_options.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

namespace {

const QString kProgramName = QStringLiteral("quelmar-d115");
const QString kVersion = QStringLiteral(QUELMAR_VERSION);
const QString kDescription =
    QStringLiteral("Firmware updater of the QUELMAR D115 game controller. While an update runs, "
                   "sleep and shutdown are held off (a logind inhibitor lock).");

} // namespace

int main(int argc, char* argv[]) {
    // Options first: a wrong option, help and the version need no display,
    // and the window system aborts the program where there is none.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const quelmar::launch::WindowOptions options =
        quelmar::launch::parseWindowOptions(arguments, kDescription);
    if (const auto exitCode = quelmar::launch::actBeforeWindow(options, kProgramName, kVersion))
        return *exitCode;

    QApplication app(argc, argv);
    QApplication::setApplicationName(kProgramName);
    QApplication::setApplicationDisplayName(quelmar::app::kAppTitle);
    QApplication::setApplicationVersion(kVersion);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quelmar-d115.png")));

    int result = 0;
    {
        std::optional<std::string> scenario;
        if (options.simulate)
            scenario = options.simulate->toStdString();
        quelmar::app::TForm1 form(quelmar::launch::makeBackend(scenario));
        form.show();
        result = QApplication::exec();
    }
    quelmar::devicelink::trace::close();
    return result;
}
