// The station window with sixteen simulated loaders at the real pacing,
// against one controller through the same window in the same run: the wall
// time as a ratio to the single update, the UI thread's share of a core, and
// the peak resident memory. Runs on any Qt platform (offscreen, or an X
// display).
//   station_bench [RUNS]      (default 1)
#include "bench_setup.h"
#include "launch/backend_choice.h"
#include "station/station_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

constexpr int kUnits = 16;
constexpr double kRatioLimit = 1.05;
constexpr double kUiShareLimit = 0.025;
// Far beyond one update (about 16 s) on any machine.
constexpr int kRunLimitMs = 180000;

struct Measured {
    bool ok = false;
    double wallSeconds = 0;
    double uiCpuSeconds = 0;
    long uiWakes = 0;
};

// Times the calling thread has gone to sleep and been woken again: each is
// a wake-up of the event loop, most of what an idle UI thread costs.
long threadWakes() {
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLong();
    }
    return 0;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// "Update all now" on `units` loaders, from the press to the last result.
Measured run(int units) {
    using quelmar::station::LineControl;
    const std::string scenario = "loader,count=" + std::to_string(units);
    quelmar::station::StationWindow window(quelmar::launch::makeBackend(scenario));
    window.show();
    QApplication::processEvents();

    Measured m;
    QElapsedTimer wall;
    const double cpuBefore = threadCpuSeconds();
    const long wakesBefore = threadWakes();
    wall.start();
    // The event loop sleeps between events, as in the program; a slow poll
    // looks for the end.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const bool done = window.line().state() == LineControl::State::Idle &&
                          window.model().log().size() == static_cast<std::size_t>(units);
        if (done || wall.elapsed() > kRunLimitMs)
            loop.quit();
    });
    poll.start(50);
    window.updateAllButton->click();
    loop.exec();
    m.wallSeconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    m.uiCpuSeconds = threadCpuSeconds() - cpuBefore;
    m.uiWakes = threadWakes() - wakesBefore;
    m.ok = window.model().tally().results.ok == units;
    return m;
}

} // namespace

int main(int argc, char** argv) {
    quelmar::bench::useScratchStateDir();
    quelmar::bench::useScratchRuntimeDir();
    const int runs = quelmar::bench::runsFromArguments(argc, argv, 1);
    QApplication app(argc, argv);

    bool pass = true;
    std::printf("%-4s %-7s %12s %12s %7s %10s %12s %12s %12s\n", "run", "outcome", "single s",
                "16 units s", "ratio", "ui cpu s", "ui % core", "ui wakes/s", "peak rss MB");
    for (int i = 1; i <= runs; ++i) {
        const Measured single = run(1);
        const Measured gang = run(kUnits);
        const double ratio = gang.wallSeconds / single.wallSeconds;
        const double uiShare = gang.uiCpuSeconds / gang.wallSeconds;
        const bool ok = single.ok && gang.ok;
        std::printf("%-4d %-7s %12.3f %12.3f %7.4f %10.3f %11.2f%% %12.0f %12.1f\n", i,
                    ok ? "ok" : "FAILED", single.wallSeconds, gang.wallSeconds, ratio,
                    gang.uiCpuSeconds, uiShare * 100.0,
                    static_cast<double>(gang.uiWakes) / gang.wallSeconds, peakRssMb());
        std::fflush(stdout);
        pass = pass && ok && ratio <= kRatioLimit && uiShare < kUiShareLimit;
    }
    std::printf("%s: targets %d units <= %.2fx one update, UI thread < %.1f%% of a core\n",
                pass ? "PASS" : "FAIL", kUnits, kRatioLimit, kUiShareLimit * 100.0);
    return pass ? 0 : 1;
}
