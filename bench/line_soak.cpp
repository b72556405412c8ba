// A production line for a long shift: the station window (offscreen, in this
// process) and then `quelmar-d115-cli update --loop --all` (a child process),
// each on the simulated "line" scenario with 16 ports until UNITS results.
// Reports, for each: peak resident memory after 1,000 and after UNITS units,
// the UI thread's share of a core over the run, units per hour against the
// ideal for the scenario's timing, and that the results file holds one line
// per RESULT line of the trace with the same counts as the tally.
//   line_soak [UNITS [SPEED [station|cli]]]   (default 10000 units at speed 10, both)
#include "bench_setup.h"
#include "core/firmware_layout.h"
#include "core/timing.h"
#include "devicelink/trace.h"
#include "launch/backend_choice.h"
#include "line_audit.h"
#include "line_pace.h"
#include "simulator/scenario.h"
#include "simulator/sim_backend.h"
#include "station/station_window.h"
#include "update/result_record.h"
#include "update/results_file.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

using namespace quelmar;
using namespace std::chrono_literals;

namespace {

constexpr int kPorts = 16;
constexpr int kFirstMark = 1000;
constexpr int kDefaultUnits = 10000;
constexpr int kDefaultSpeed = 10;
// A shift's trace is far over the default cap.
constexpr std::uint64_t kWholeRunTraceMiB = 65536;
constexpr std::uint64_t kWholeRunTrace = kWholeRunTraceMiB << 20;

// The memory figures of a process, from /proc (kilobytes there).
struct Memory {
    double rssMb = 0;
    double peakMb = 0;
};

Memory memoryOf(qint64 pid) {
    Memory m;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "VmRSS:")
            m.rssMb = parts[1].toDouble() / 1024.0;
        else if (parts[0] == "VmHWM:")
            m.peakMb = parts[1].toDouble() / 1024.0;
    }
    return m;
}

// Processor seconds of the process's first thread, the one that runs its
// event loop: fields 14 and 15 of its stat line.
double uiThreadCpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/task/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The name in parentheses may hold spaces; the fields after it do not.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The ideal wall time of the units each port finished: the mean over ports.
double idealWallSeconds(const sim::Scenario& line, const std::map<std::string, int>& perPort) {
    double total = 0;
    for (int port = 0; port < line.count; ++port) {
        const auto it = perPort.find("0-" + std::to_string(port + 1));
        const int units = it == perPort.end() ? 0 : it->second;
        for (int arrival = 0; arrival < units; ++arrival)
            total += bench::idealRoundSeconds(sim::lineUnit(line, port, arrival), line);
    }
    return total / line.count;
}

struct Soak {
    QString name;
    bool finished = false;
    int units = 0;
    Memory atFirstMark;
    Memory atEnd;
    double wallSeconds = 0;
    double uiCpuSeconds = 0;
    double idealSeconds = 0;
    std::map<std::string, int> perPort;
    std::map<QString, int> outcomes; // from the program's own tally or log
    int traceResults = -1;
    QString resultsCheck;
    bench::LinePace pace;
    std::vector<QJsonObject> records; // every result, read back once the run is over
    bench::LineAudit audit;
};

// The results file's records, each line one.
std::vector<QJsonObject> readRecords(const QString& path) {
    std::vector<QJsonObject> records;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return records;
    while (!f.atEnd()) {
        const QJsonObject record = QJsonDocument::fromJson(f.readLine()).object();
        if (!record.isEmpty())
            records.push_back(record);
    }
    return records;
}

// The results against the simulator's record of the same run.
bench::LineAudit auditOf(const std::vector<QJsonObject>& records, const QString& tracePath) {
    return bench::auditLine(records,
                            bench::lineArrivals({tracePath + QStringLiteral(".1"), tracePath}));
}

// RESULT lines in the trace and in what it was rotated into.
int countTraceResults(const QString& path) {
    int count = 0;
    for (const QString& file : {path, path + QStringLiteral(".1")}) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            if (f.readLine().contains(" RESULT "))
                ++count;
        }
    }
    return count;
}

// The results file against the trace and the tally: one line per result,
// each a whole JSON object, the same outcomes.
QString checkResultsFile(const QString& path, int traceResults,
                         const std::map<QString, int>& outcomes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("not available (no results file written)");
    std::map<QString, int> counted;
    int lines = 0;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        if (record.isEmpty() || !line.endsWith('\n'))
            return QStringLiteral("FAILED: line %1 is not a whole JSON object").arg(lines + 1);
        ++lines;
        ++counted[record.value(QStringLiteral("result")).toString()];
    }
    // A controller that could not be opened was never updated: it has a
    // result but no RESULT line in the trace.
    const auto noAccess = counted.find(QStringLiteral("no-access"));
    const int neverOpened = noAccess == counted.end() ? 0 : noAccess->second;
    const QString verdict = lines - neverOpened == traceResults && counted == outcomes
                                ? QStringLiteral("ok")
                                : QStringLiteral("FAILED");
    QStringList parts;
    for (const auto& [word, n] : counted)
        parts << QStringLiteral("%1 %2").arg(word).arg(n);
    return QStringLiteral("%1: %2 lines (%3), against the tally and %4 RESULT lines plus %5 "
                          "never opened")
        .arg(verdict)
        .arg(lines)
        .arg(parts.join(QStringLiteral(", ")))
        .arg(traceResults)
        .arg(neverOpened);
}

void printSoak(const Soak& s, const sim::Scenario& line) {
    // Sixteen ports' rounds side by side: the line's rate at that pace.
    const double steadyPerHour =
        s.pace.steadySeconds > 0 ? s.pace.steadyRounds / s.pace.steadySeconds * 3600.0 * kPorts : 0;
    const double steadyIdealPerHour =
        s.pace.steadyIdealSeconds > 0
            ? s.pace.steadyRounds / s.pace.steadyIdealSeconds * 3600.0 * kPorts
            : 0;
    const double perHour = s.units / s.wallSeconds * 3600.0;
    const double idealPerHour = s.units / s.idealSeconds * 3600.0;
    std::printf("\n%s: %d units in %.1f s at speed %d%s\n", qPrintable(s.name), s.units,
                s.wallSeconds, line.speed, s.finished ? "" : " (DID NOT FINISH)");
    std::printf("  peak rss after %d units: %.1f MB; after %d: %.1f MB; growth %.1f MB "
                "(target < 5 MB)\n",
                kFirstMark, s.atFirstMark.peakMb, s.units, s.atEnd.peakMb,
                s.atEnd.peakMb - s.atFirstMark.peakMb);
    std::printf("  rss now after %d units: %.1f MB; after %d: %.1f MB\n", kFirstMark,
                s.atFirstMark.rssMb, s.units, s.atEnd.rssMb);
    std::printf("  UI thread: %.1f s of processor in %.1f s: %.1f%% of a core\n", s.uiCpuSeconds,
                s.wallSeconds, 100.0 * s.uiCpuSeconds / s.wallSeconds);
    // The units still under way at the end took time the ideal of the units
    // finished leaves out: about half a round per port.
    std::printf("  units per hour over the whole run, its start and end included: %.0f against "
                "%.0f ideal: ratio %.3f\n",
                perHour, idealPerHour, perHour / idealPerHour);
    QStringList parts;
    for (const auto& [word, n] : s.outcomes)
        parts << QStringLiteral("%1 %2").arg(word).arg(n);
    std::printf("  tally: %s\n", qPrintable(parts.join(QStringLiteral(", "))));
    bench::printLinePace(s.pace);
    std::printf("  units per hour at the steady pace: %.0f against %.0f ideal: ratio %.4f (target "
                ">= 0.995)\n",
                steadyPerHour, steadyIdealPerHour,
                steadyIdealPerHour > 0 ? steadyPerHour / steadyIdealPerHour : 0.0);
    bench::printLineAudit(s.audit);
    std::printf("  trace RESULT lines: %d\n", s.traceResults);
    std::printf("  results file: %s\n", qPrintable(s.resultsCheck));
    std::fflush(stdout);
}

QString scenarioText(int speed) {
    return QStringLiteral("line,count=%1,speed=%2").arg(kPorts).arg(speed);
}

// The station window, offscreen in this process, its line started by its
// button as a person would.
Soak soakStation(const sim::Scenario& line, int speed, int units, const QDir& dir) {
    Soak s;
    s.name = QStringLiteral("station");
    const QString tracePath = dir.filePath(QStringLiteral("station.trace"));
    std::string error;
    // The whole run, as the CLI's: the pace is read from it.
    if (!devicelink::trace::open(tracePath.toStdString(), error, kWholeRunTrace))
        std::fprintf(stderr, "no trace: %s\n", error.c_str());

    const qint64 pid = QCoreApplication::applicationPid();
    station::StationWindow window(launch::makeBackend(scenarioText(speed).toStdString()), speed);
    window.show();
    QApplication::processEvents();

    QEventLoop loop;
    QElapsedTimer wall;
    const double cpuBefore = uiThreadCpuSeconds(pid);
    station::StationModel& model = window.model();
    int recorded = 0;
    QFile records(dir.filePath(QStringLiteral("station-results.jsonl")));
    if (!records.open(QIODevice::WriteOnly))
        std::fprintf(stderr, "no results file: %s\n", qPrintable(records.errorString()));
    QObject::connect(&model, &station::StationModel::tallyChanged, &loop, [&] {
        const int done = model.tally().results.units;
        if (done == recorded)
            return;
        recorded = done;
        const station::UnitResult& last = model.log().back().result;
        // As the program's results file would hold it, on disk as there, so
        // that the process's memory stays the station's: every result, also
        // of the units that end after the stop.
        records.write(
            QJsonDocument(update::resultsRecord(last, QDateTime::currentDateTimeUtc(), {}))
                .toJson(QJsonDocument::Compact) +
            '\n');
        if (s.finished)
            return; // the units that end after the stop are not timed
        ++s.perPort[last.port];
        ++s.outcomes[update::outcomeWord(last.outcome)];
        if (done == kFirstMark)
            s.atFirstMark = memoryOf(pid);
        if (done == units) {
            s.finished = true;
            s.units = done;
            s.wallSeconds = wall.nsecsElapsed() / 1e9;
            s.uiCpuSeconds = uiThreadCpuSeconds(pid) - cpuBefore;
            s.atEnd = memoryOf(pid);
            loop.quit();
        }
    });
    wall.start();
    window.startButton->click();
    loop.exec();

    // Stopping lets the running updates end; their results count in the
    // trace and in the log alike.
    window.stopButton->click();
    QElapsedTimer stopping;
    stopping.start();
    while (window.line().state() != station::LineControl::State::Idle && stopping.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    devicelink::trace::close();
    s.traceResults = countTraceResults(tracePath);
    s.pace = bench::linePace({tracePath + QStringLiteral(".1"), tracePath}, line);
    records.close();
    s.records = readRecords(records.fileName());
    s.audit = auditOf(s.records, tracePath);
    s.outcomes.clear();
    const update::Tally t = model.tally().results;
    // The results file is the program's; this process only runs its window.
    s.resultsCheck = QStringLiteral("not available in-process (tally %1 units, log in memory %2 "
                                    "rows, RESULT lines %3)")
                         .arg(t.units)
                         .arg(model.log().size())
                         .arg(s.traceResults);
    s.outcomes[QStringLiteral("ok")] = t.ok;
    s.outcomes[QStringLiteral("up-to-date")] = t.upToDate;
    s.outcomes[QStringLiteral("failed (all kinds)")] = t.needingAHand();
    s.idealSeconds = idealWallSeconds(line, s.perPort);
    return s;
}

// quelmar-d115-cli update --loop --all as a line runs it, until `units`
// result lines; then an interrupt, and the run's own tally.
Soak soakCli(const sim::Scenario& line, int speed, int units, const QDir& dir) {
    Soak s;
    s.name = QStringLiteral("quelmar-d115-cli update --loop --all");
    const QString tracePath = dir.filePath(QStringLiteral("cli.trace"));
    const QString resultsPath = dir.filePath(QStringLiteral("cli-results.jsonl"));

    QProcess help;
    help.start(QStringLiteral(QUELMAR_CLI_BINARY),
               {QStringLiteral("update"), QStringLiteral("--help")});
    help.waitForFinished();
    const QByteArray helpText = help.readAllStandardOutput();
    const bool hasResults = helpText.contains("--results");

    QStringList arguments{
        QStringLiteral("update"),  QStringLiteral("--loop"),
        QStringLiteral("--all"),   QStringLiteral("--simulate=") + scenarioText(speed),
        QStringLiteral("--trace"), tracePath};
    if (hasResults)
        arguments << QStringLiteral("--results") << resultsPath;
    // The whole run's RESULT lines, to hold against the results file: a
    // shift's trace is far over the default cap.
    if (helpText.contains("--trace-limit"))
        arguments << QStringLiteral("--trace-limit") << QString::number(kWholeRunTraceMiB);
    QProcess cli;
    cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // "2026-12-16 00:34:21 0-1 2.05 -> 2.07 ok 1.8 s"
    static const QRegularExpression resultLine(QStringLiteral(
        "^\\S+ \\S+ (\\S+) \\S+ -> \\S+ (ok|up-to-date|failed|not-back|no-access) "));
    static const QRegularExpression tallyLine(
        QStringLiteral("^tally: (\\d+) units: (\\d+) ok, (\\d+) up-to-date, (\\d+) failed, "
                       "(\\d+) not-back, (\\d+) no-access"));

    QEventLoop loop;
    QElapsedTimer wall;
    double cpuBefore = 0;
    int seen = 0;
    bool interrupted = false;
    QObject::connect(&cli, &QProcess::readyReadStandardOutput, &loop, [&] {
        while (cli.canReadLine()) {
            const QString text = QString::fromUtf8(cli.readLine()).trimmed();
            if (const auto m = tallyLine.match(text); m.hasMatch()) {
                s.outcomes.clear();
                s.outcomes[QStringLiteral("ok")] = m.captured(2).toInt();
                s.outcomes[QStringLiteral("up-to-date")] = m.captured(3).toInt();
                s.outcomes[QStringLiteral("failed")] = m.captured(4).toInt();
                s.outcomes[QStringLiteral("not-back")] = m.captured(5).toInt();
                s.outcomes[QStringLiteral("no-access")] = m.captured(6).toInt();
                for (auto it = s.outcomes.begin(); it != s.outcomes.end();)
                    it = it->second == 0 ? s.outcomes.erase(it) : std::next(it);
                continue;
            }
            const auto m = resultLine.match(text);
            if (!m.hasMatch())
                continue;
            ++seen;
            if (interrupted)
                continue;
            ++s.perPort[m.captured(1).toStdString()];
            if (seen == kFirstMark)
                s.atFirstMark = memoryOf(cli.processId());
            if (seen == units) {
                s.units = seen;
                s.wallSeconds = wall.nsecsElapsed() / 1e9;
                s.uiCpuSeconds = uiThreadCpuSeconds(cli.processId()) - cpuBefore;
                s.atEnd = memoryOf(cli.processId());
                s.finished = true;
                interrupted = true;
                ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
            }
        }
    });
    QObject::connect(&cli, &QProcess::finished, &loop, &QEventLoop::quit);
    cli.start(QStringLiteral(QUELMAR_CLI_BINARY), arguments);
    cli.waitForStarted();
    wall.start();
    cpuBefore = uiThreadCpuSeconds(cli.processId());
    loop.exec();

    s.traceResults = countTraceResults(tracePath);
    s.pace = bench::linePace({tracePath + QStringLiteral(".1"), tracePath}, line);
    s.records = readRecords(resultsPath);
    s.audit = auditOf(s.records, tracePath);
    s.resultsCheck = hasResults
                         ? checkResultsFile(resultsPath, s.traceResults, s.outcomes)
                         : QStringLiteral("not available (this build's CLI has no --results)");
    s.idealSeconds = idealWallSeconds(line, s.perPort);
    if (seen != s.traceResults)
        s.resultsCheck += QStringLiteral("; %1 result lines printed").arg(seen);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    bench::useScratchStateDir();
    bench::useScratchRuntimeDir();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int units = argc > 1 ? std::atoi(argv[1]) : kDefaultUnits;
    const int speed = argc > 2 ? std::atoi(argv[2]) : kDefaultSpeed;
    const QString which = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const auto line = sim::parseScenario(scenarioText(speed).toStdString());
    if (argc > 4 || units < 1 || !line ||
        !(which.isEmpty() || which == QLatin1String("station") || which == QLatin1String("cli"))) {
        std::fprintf(stderr,
                     "usage: %s [UNITS [SPEED [station|cli]]]   (default %d units at speed %d, "
                     "SPEED 1 to %d, both programs)\n",
                     argv[0], kDefaultUnits, kDefaultSpeed, sim::kMaxSimSpeed);
        return 2;
    }
    QTemporaryDir dir;
    std::printf("line_soak: --simulate=%s until %d units, each program in turn\n",
                qPrintable(scenarioText(speed)), units);
    std::fflush(stdout);
    bool finished = true;
    if (which != QLatin1String("cli")) {
        const Soak station = soakStation(*line, speed, units, QDir(dir.path()));
        printSoak(station, *line);
        finished = finished && station.finished && station.audit.passed();
    }
    if (which != QLatin1String("station")) {
        const Soak cli = soakCli(*line, speed, units, QDir(dir.path()));
        printSoak(cli, *line);
        finished = finished && cli.finished && cli.audit.passed();
    }
    return finished ? 0 : 1;
}
