// quelmar-d115: the firmware updater of the QUELMAR D115 game controller.
#include "app/main_window.h"
#include "app/window_stop.h"
#include "windowstart/window_program.h"

#include <memory>

namespace {

// The window while the event loop runs, and the stop signals that close it
// once a running update has ended.
class WindowRun : public QObject {
public:
    explicit WindowRun(const quelmar::launch::WindowOptions& options)
        : form_(quelmar::windowstart::backendOf(options)), stop_(form_) {
        form_.show();
    }

private:
    quelmar::app::TForm1 form_;
    const quelmar::app::WindowStop stop_;
};

} // namespace

int main(int argc, char* argv[]) {
    using quelmar::launch::WindowOptions;
    quelmar::windowstart::WindowProgram program;
    program.name = QStringLiteral("quelmar-d115");
    program.version = QStringLiteral(QUELMAR_VERSION);
    program.description = QStringLiteral(
        "Firmware updater of the QUELMAR D115 game controller. While an update "
        "runs, sleep and shutdown are held off (a logind inhibitor lock); a logout waits for "
        "it.");
    program.displayName = quelmar::app::kAppTitle;
    program.openWindow = [](const WindowOptions& options) -> std::unique_ptr<QObject> {
        return std::make_unique<WindowRun>(options);
    };
    return quelmar::windowstart::runWindowProgram(argc, argv, program);
}
