// quelmar-d115-station: the production-line window. Controllers plugged into
// a hub are updated one tile each, with the same engine as the other two
// programs.
#include "launch/simulate_option.h"
#include "launch/trace_option.h"
#include "metrics/line_metrics.h"
#include "metrics/metrics_server.h"
#include "station/session_end.h"
#include "station/shift_change.h"
#include "station/shift_words.h"
#include "station/station_window.h"
#include "station/station_words.h"
#include "update/results_file.h"
#include "update/shift_fields.h"
#include "windowstart/window_program.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using quelmar::launch::WindowOptions;
using quelmar::station::StationWindow;

const QString kProgramName = QStringLiteral("quelmar-d115-station");

void say(StationWindow& window, const QString& sentence) {
    window.messageLabel->setText(sentence);
    std::fputs(qPrintable(QStringLiteral("%1: %2\n").arg(kProgramName, sentence)), stderr);
}

// Where the record of every unit goes, or why it goes nowhere; a result
// that cannot be written is told as it comes, and the line goes on.
void showWhereResultsGo(StationWindow& window, quelmar::update::ResultsFile& results,
                        const QString& path, const QString& error) {
    if (!results.isOpen()) {
        say(window, QCoreApplication::translate("station/main",
                                                "Results are not recorded: cannot write %1: %2.")
                        .arg(path, error));
        return;
    }
    window.messageLabel->setText(
        QCoreApplication::translate("station/main", "Results are recorded in %1").arg(path));
    window.line().recordResults(results, [&window, path](const quelmar::update::UnitResult& r,
                                                         const QString& reason) {
        say(window, QCoreApplication::translate(
                        "station/main", "The result of port %1 is not in %2: %3. The line goes on.")
                        .arg(QString::fromStdString(r.port), path, reason));
    });
}

// The results file, opened before the window system starts. An explicit
// file that cannot be written is a usage error, as the trace's is; the
// default one that cannot only goes unrecorded.
struct Results {
    quelmar::update::ResultsFile file;
    QString path;
    QString error;

    std::optional<int> open(const WindowOptions& options) {
        path = options.resultsPath.isEmpty()
                   ? quelmar::update::defaultResultsPath(QDate::currentDate())
                   : options.resultsPath;
        if (!file.open(path, error, options.resultsPath.isEmpty()) &&
            !options.resultsPath.isEmpty()) {
            std::fputs(qPrintable(QCoreApplication::translate(
                                      "station/main", "%1: cannot write the results to %2: %3\n")
                                      .arg(kProgramName, path, error)),
                       stderr);
            return 2;
        }
        return std::nullopt;
    }
};

// The shift's operator, lot and work order as the options give them; a
// value no record may carry ends the program before any file is touched.
std::optional<int> refuseShiftFields(const WindowOptions& options) {
    const std::pair<const char*, const QString&> named[] = {{"--operator", options.operatorName},
                                                            {"--lot", options.lot},
                                                            {"--work-order", options.workOrder}};
    for (const auto& [name, value] : named) {
        const QString problem =
            quelmar::station::shiftFieldProblemText(quelmar::update::shiftFieldProblem(value));
        if (problem.isEmpty())
            continue;
        std::fputs(
            qPrintable(QCoreApplication::translate("station/main", "%1: %2 cannot be used: %3\n")
                           .arg(kProgramName, QLatin1String(name), problem)),
            stderr);
        return 2;
    }
    return std::nullopt;
}

quelmar::update::ShiftFields shiftFieldsOf(const WindowOptions& options) {
    return {options.operatorName, options.lot, options.workOrder};
}

// The metrics' listening socket, taken before the window system starts and
// before the trace is cut: a port that cannot be had ends the program with
// every file as it was.
struct MetricsPort {
    int socket = -1;

    std::optional<int> open(const WindowOptions& options) {
        if (!options.metrics)
            return std::nullopt;
        QString error;
        socket = quelmar::metrics::listenOn(*options.metrics, error);
        if (socket >= 0)
            return std::nullopt;
        std::fputs(qPrintable(QCoreApplication::translate(
                                  "station/main", "%1: cannot serve the metrics on %2: %3. Choose "
                                                  "another port with --metrics.\n")
                                  .arg(kProgramName, options.metrics->text(), error)),
                   stderr);
        return 2;
    }
};

// The station while its event loop runs: the window, and a logout, a
// shutdown or Ctrl-C that waits for the running updates.
class StationRun : public QObject {
public:
    StationRun(const WindowOptions& options, Results& results, MetricsPort& metricsPort)
        : window_(quelmar::windowstart::backendOf(options),
                  quelmar::launch::speedOf(options.simulate)),
          sessionEnd_(window_) {
        quelmar::station::setShiftFields(window_.model(), window_.line(), shiftFieldsOf(options));
        if (metricsPort.socket >= 0)
            serveMetrics(metricsPort.socket);
        showWhereResultsGo(window_, results.file, results.path, results.error);
        if (!window_.line().integrity().intact())
            say(window_, quelmar::station::damagedImageText(window_.line().integrity()));
        // A worker's trace write can fail: the word reaches the window on its thread.
        quelmar::launch::alsoTellTraceIncomplete(
            [label = window_.messageLabel](const QString& sentence) {
                QMetaObject::invokeMethod(
                    label, [label, sentence] { label->setText(sentence); }, Qt::QueuedConnection);
            });
        window_.show();
    }
    // The label goes with the window: no worker may reach it afterwards.
    ~StationRun() override { quelmar::launch::alsoTellTraceIncomplete({}); }

private:
    void serveMetrics(int socket) {
        using quelmar::station::LineControl;
        const quelmar::update::ImageInfo& image = window_.line().image();
        metrics_ = std::make_unique<quelmar::metrics::LineMetrics>(
            window_.model(),
            quelmar::metrics::ProgramIdentity{kProgramName, QStringLiteral(QUELMAR_VERSION),
                                              image.version, image.checksum},
            [this] { return window_.line().state() == LineControl::State::Line; });
        window_.line().showThrough(*metrics_);
        server_ = std::make_unique<quelmar::metrics::MetricsServer>(
            [this] { return metrics_->exposition(); });
        if (!server_->serve(socket))
            say(window_,
                QCoreApplication::translate("station/main", "The metrics cannot be served."));
    }

    // Before the window: they go after it, with the gang that tells them.
    std::unique_ptr<quelmar::metrics::LineMetrics> metrics_;
    std::unique_ptr<quelmar::metrics::MetricsServer> server_;
    StationWindow window_;
    const quelmar::station::SessionEnd sessionEnd_;
};

} // namespace

int main(int argc, char* argv[]) {
    Results results;
    MetricsPort metricsPort;
    quelmar::windowstart::WindowProgram program;
    program.name = kProgramName;
    program.version = QStringLiteral(QUELMAR_VERSION);
    program.description = QStringLiteral(QT_TRANSLATE_NOOP(
        "windowstart/program",
        "Production-line window of the QUELMAR D115 firmware updater: every controller plugged "
        "in is updated, one tile per USB port. While updates run, sleep and shutdown are held "
        "off (a logind inhibitor lock); a logout waits for them."));
    program.displayName = quelmar::station::kStationTitle;
    program.takesResults = true;
    program.takesMetrics = true;
    program.takesShiftFields = true;
    program.desktopFileName = kProgramName;
    program.prepare = [&results, &metricsPort](const WindowOptions& options) {
        if (const auto refused = refuseShiftFields(options))
            return refused;
        if (const auto refused = metricsPort.open(options))
            return refused;
        return results.open(options);
    };
    program.openWindow = [&results,
                          &metricsPort](const WindowOptions& options) -> std::unique_ptr<QObject> {
        return std::make_unique<StationRun>(options, results, metricsPort);
    };
    return quelmar::windowstart::runWindowProgram(argc, argv, program);
}
