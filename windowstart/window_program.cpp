#include "windowstart/window_program.h"

#include "devicelink/trace.h"
#include "launch/backend_choice.h"
#include "launch/translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QStringList>

#include <optional>
#include <string>

// A static library's resources are registered by name, outside any namespace.
static void initWindowIcon() {
    Q_INIT_RESOURCE(window_icon);
}

namespace quelmar::windowstart {

std::unique_ptr<devicelink::HidBackend> backendOf(const launch::WindowOptions& options) {
    std::optional<std::string> scenario;
    if (options.simulate)
        scenario = options.simulate->toStdString();
    return launch::makeBackend(scenario);
}

int runWindowProgram(int argc, char* argv[], const WindowProgram& program) {
    // The operator's language, for the words before the window and in it.
    const launch::Translations translations;
    std::optional<launch::WindowOptions> options;
    {
        // Options first: a wrong option, help and the version need no display,
        // and the window system aborts the program where there is none. A core
        // application carries the translations meanwhile.
        int coreArgc = argc;
        const QCoreApplication before(coreArgc, argv);
        translations.install();
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        options = launch::parseWindowOptions(
            arguments,
            QCoreApplication::translate("windowstart/program",
                                        program.description.toUtf8().constData()),
            program.takesResults, program.takesMetrics, program.takesShiftFields);
        if (const auto exitCode = launch::actBeforeWindow(*options, program.name, program.version))
            return *exitCode;
        if (program.prepare) {
            if (const auto exitCode = program.prepare(*options))
                return *exitCode;
        }
        // Last: opening the trace cuts it, so nothing refused may come after.
        if (const auto exitCode = launch::openTraceOf(*options, program.name))
            return *exitCode;
    }

    QApplication app(argc, argv);
    translations.install();
    QApplication::setApplicationName(program.name);
    QApplication::setApplicationDisplayName(QCoreApplication::translate(
        "windowstart/program", program.displayName.toUtf8().constData()));
    QApplication::setApplicationVersion(program.version);
    if (!program.desktopFileName.isEmpty())
        QApplication::setDesktopFileName(program.desktopFileName);
    initWindowIcon();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quelmar-d115.png")));

    int result = 0;
    {
        const std::unique_ptr<QObject> window = program.openWindow(*options);
        result = QApplication::exec();
    }
    devicelink::trace::close();
    return result;
}

} // namespace quelmar::windowstart
