// quelmar-d115-station: the production-line window. Controllers plugged into
// a hub are updated one tile each, with the same engine as the other two
// programs.
#include "devicelink/trace.h"
#include "launch/backend_choice.h"
#include "launch/simulate_option.h"
#include "launch/trace_option.h"
#include "launch/window_options.h"
#include "station/session_end.h"
#include "station/station_window.h"
#include "update/results_file.h"

#include <QApplication>
#include <QDate>
#include <QIcon>
#include <QLabel>
#include <QStringList>

#include <cstdio>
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

void say(quelmar::station::StationWindow& window, const QString& sentence) {
    window.messageLabel->setText(sentence);
    std::fputs(qPrintable(QStringLiteral("%1: %2\n").arg(kProgramName, sentence)), stderr);
}

// Where the record of every unit goes, or why it goes nowhere; a result
// that cannot be written is told as it comes, and the line goes on.
void showWhereResultsGo(quelmar::station::StationWindow& window,
                        quelmar::update::ResultsFile& results, const QString& path,
                        const QString& error) {
    if (!results.isOpen()) {
        say(window,
            QStringLiteral("Results are not recorded: cannot write %1: %2.").arg(path, error));
        return;
    }
    window.messageLabel->setText(QStringLiteral("Results are recorded in %1").arg(path));
    window.line().recordResults(
        results, [&window, path](const quelmar::update::UnitResult& r, const QString& reason) {
            say(window, QStringLiteral("The result of port %1 is not in %2: %3. The line goes on.")
                            .arg(QString::fromStdString(r.port), path, reason));
        });
}

} // namespace

int main(int argc, char* argv[]) {
    // Options first: a wrong option, help and the version need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const quelmar::launch::WindowOptions options =
        quelmar::launch::parseWindowOptions(arguments, kDescription, true);
    if (const auto exitCode = quelmar::launch::actBeforeWindow(options, kProgramName, kVersion))
        return *exitCode;

    // An explicit file that cannot be written is a usage error, as the
    // trace's is; the default one that cannot only goes unrecorded.
    quelmar::update::ResultsFile results;
    const QString resultsPath = options.resultsPath.isEmpty()
                                    ? quelmar::update::defaultResultsPath(QDate::currentDate())
                                    : options.resultsPath;
    QString resultsError;
    if (!results.open(resultsPath, resultsError, options.resultsPath.isEmpty()) &&
        !options.resultsPath.isEmpty()) {
        std::fputs(qPrintable(QStringLiteral("%1: cannot write the results to %2: %3\n")
                                  .arg(kProgramName, resultsPath, resultsError)),
                   stderr);
        return 2;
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
        // A logout or a shutdown waits for the running updates.
        const quelmar::station::SessionEnd sessionEnd([&window] { window.closeWhenDone(); });
        showWhereResultsGo(window, results, resultsPath, resultsError);
        // A worker's trace write can fail: the word reaches the window on its thread.
        quelmar::launch::alsoTellTraceIncomplete(
            [label = window.messageLabel](const QString& sentence) {
                QMetaObject::invokeMethod(
                    label, [label, sentence] { label->setText(sentence); }, Qt::QueuedConnection);
            });
        window.show();
        result = QApplication::exec();
        quelmar::launch::alsoTellTraceIncomplete({});
    }
    quelmar::devicelink::trace::close();
    return result;
}
