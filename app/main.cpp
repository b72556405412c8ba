// quelmar-d115: the firmware updater of the QUELMAR D115 game controller.
#include "app/main_window.h"
#include "windowstart/window_program.h"

#include <memory>

// Only describes the program; runWindowProgram does the run, and its result is the exit code.
int main(int argc, char* argv[]) {
    using quelmar::launch::WindowOptions;
    quelmar::windowstart::WindowProgram program;
    program.name = QStringLiteral("quelmar-d115");
    program.version = QStringLiteral(QUELMAR_VERSION);
    program.description =
        QStringLiteral("Firmware updater of the QUELMAR D115 game controller. While an update "
                       "runs, sleep and shutdown are held off (a logind inhibitor lock).");
    program.displayName = quelmar::app::kAppTitle;
    // Widgets need a QApplication, which does not exist yet here, so the form is built inside this
    // callback. The caller owns the returned window and closes the program's use of it by
    // destroying it.
    program.openWindow = [](const WindowOptions& options) -> std::unique_ptr<QObject> {
        auto form =
            std::make_unique<quelmar::app::TForm1>(quelmar::windowstart::backendOf(options));
        form->show();
        return form;
    };
    return quelmar::windowstart::runWindowProgram(argc, argv, program);
}
