// quelmar-d115: the firmware updater of the QUELMAR D115 game controller.
#include "app/command_line.h"
#include "app/main_window.h"
#include "devicelink/trace.h"
#include "simulator/backend_choice.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kUsageError = 2;

void printTo(std::FILE* stream, const QString& text) {
    std::fputs(qPrintable(text), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    // Help and version need no display; without one the window system would
    // refuse to start.
    if (quelmar::printsTextOnly(rawArguments) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quelmar-d115"));
    QApplication::setApplicationDisplayName(quelmar::kAppTitle);
    QApplication::setApplicationVersion(QStringLiteral(QUELMAR_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quelmar-d115.png")));

    const quelmar::CommandLine options = quelmar::parseCommandLine(QApplication::arguments());
    if (!options.error.isEmpty()) {
        printTo(stderr, QStringLiteral("quelmar-d115: %1\n").arg(options.error));
        return kUsageError;
    }
    if (options.help) {
        printTo(stdout, options.helpText);
        return 0;
    }
    if (options.version) {
        printTo(stdout, QStringLiteral("%1 %2\n").arg(QApplication::applicationName(),
                                                      QApplication::applicationVersion()));
        return 0;
    }
    if (!options.tracePath.isEmpty()) {
        std::string error;
        if (!quelmar::devicelink::trace::open(options.tracePath.toStdString(), error)) {
            printTo(stderr, QStringLiteral("quelmar-d115: cannot write the trace to %1: %2\n")
                                .arg(options.tracePath, QString::fromStdString(error)));
            return kUsageError;
        }
    }

    int result = 0;
    {
        std::optional<std::string> scenario;
        if (options.simulate)
            scenario = options.simulate->toStdString();
        quelmar::TForm1 form(quelmar::sim::makeBackend(scenario));
        form.show();
        result = QApplication::exec();
    }
    quelmar::devicelink::trace::close();
    return result;
}
