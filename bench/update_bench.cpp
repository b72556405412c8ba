// Runs complete updates against the simulated loader with the real pacing and
// reports wall time against the pacing floor, processor time and peak memory.
// Each run also sleeps the same waits one after the other, as the engine's
// worker does, so a loaded machine's own lateness shows beside the window's:
// the ratio to that slept floor is the window's own loss.
//   update_bench [RUNS]      (default 3)
#include "app/tick_wait.h"
#include "bench_setup.h"
#include "bench_window_view.h"
#include "core/firmware_layout.h"
#include "core/timing.h"
#include "devicelink/hid_device_list.h"
#include "sequence/app_state.h"
#include "sequence/discovery.h"
#include "sequence/update_sequence.h"
#include "simulator/sim_backend.h"
#include "update/firmware_image.h"

#include <QCoreApplication>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <numeric>
#include <thread>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using namespace quelmar::app;
using quelmar::bench::BenchWindowView;

namespace {

// What a complete update waits when the loader echoes WRITE at once: keep
// block 2 (read until two replies agree), WRITE 1, 224 data reports, 224
// verify READs; and the erase.
constexpr int kPacedTicks = 2 + 1 + 2 * static_cast<int>(kProgBlocks);
constexpr double kFloorSeconds =
    kPacedTicks * std::chrono::duration<double>(timing::kTick).count() +
    timing::kEraseTicks * std::chrono::duration<double>(timing::kEraseTick).count();

constexpr double kMaxWallRatio = 1.03;
constexpr double kMaxCpuShare = 0.02;
constexpr double kMaxPeakRssMb = 80.0;

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

struct RunResult {
    bool updated = false; // "ISP OK" and the flash equal to FwBuf
    double wallSeconds = 0;
    double cpuSeconds = 0;
};

double sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The update's waits slept one after the other, each from its call: what a
// perfect host of the same waits takes on this machine now.
struct Slept {
    double seconds = 0;
    std::vector<double> lateMs;
};
Slept sleptFloor() {
    Slept slept;
    const auto start = std::chrono::steady_clock::now();
    const auto sleep = [&](std::chrono::milliseconds interval) {
        const auto from = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(interval);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - from;
        slept.lateMs.push_back(took.count() - static_cast<double>(interval.count()));
    };
    for (int i = 0; i < timing::kEraseTicks; ++i)
        sleep(timing::kEraseTick);
    for (int i = 0; i < kPacedTicks; ++i)
        sleep(timing::kTick);
    slept.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return slept;
}

RunResult runOnce(AppState& state, BenchWindowView& view) {
    // A fresh controller in loader mode for every run, as after DOWNLOAD,
    // found and claimed by discovery as the window finds it; the automatic
    // start is off, so the timed update below is the only one.
    auto backend = std::make_unique<sim::SimBackend>(sim::Scenario{sim::Mode::Loader, {}});
    sim::SimBackend& sim = *backend;
    devicelink::HidDeviceList deviceList(std::move(backend));
    Discovery discovery(state, view, deviceList);
    deviceList.onDeviceChange = [&] {
        discovery.handleDeviceChange();
    };
    deviceList.onEnumerate = [&](const devicelink::DevicePtr& dev, int idx) {
        return discovery.handleEnumerate(dev, idx);
    };
    state.AutoStartIsp = false;
    discovery.rescanDevices();
    if (!state.LoaderDev)
        return {};

    UpdateContext context = contextOf(state);
    Updater updater(state, context, view);
    updater.devicesPresent = [&deviceList] {
        return deviceList.devices();
    };
    view.lastMessage.clear();

    RunResult result;
    const double cpuBefore = processCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    updater.runUpdate();
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    result.cpuSeconds = processCpuSeconds() - cpuBefore;

    bool flashMatches = false;
    sim.withModel([&](sim::ControllerModel& model) {
        flashMatches =
            std::equal(model.flash().begin() + kProgStart, model.flash().begin() + kProgEnd,
                       state.FwBuf.begin() + kProgStart);
    });
    result.updated = view.lastMessage == QStringLiteral("ISP OK") && flashMatches;

    if (state.LoaderDev)
        state.LoaderDev->release();
    state.LoaderDev.reset();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    bench::useScratchStateDir();
    QCoreApplication app(argc, argv);
    const int runs = bench::runsFromArguments(argc, argv, 3);

    AppState state;
    TickWait tickWait(state.TickDone);
    QObject::connect(&tickWait.Timer1(), &QTimer::timeout, &tickWait, &TickWait::Timer1Timer);
    BenchWindowView view(tickWait);
    prepareImage(state.FwBuf, view);

    std::printf("pacing floor: %d ticks x %lld ms + %d x %lld ms = %.3f s\n", kPacedTicks,
                static_cast<long long>(timing::kTick.count()), timing::kEraseTicks,
                static_cast<long long>(timing::kEraseTick.count()), kFloorSeconds);
    std::printf("%-4s %-8s %9s %8s %9s %9s %9s %11s %8s %12s\n", "run", "outcome", "wall s",
                "ratio", "slept s", "ratio", "own loss", "late ms", "cpu %", "peak rss MB");

    bool pass = true;
    double worstRatio = 0;
    double worstCpuShare = 0;
    for (int run = 1; run <= runs; ++run) {
        const Slept slept = sleptFloor();
        view.lateMs.clear();
        view.waitedMs = 0;
        const RunResult r = runOnce(state, view);
        const double ratio = r.wallSeconds / kFloorSeconds;
        const double cpuShare = r.cpuSeconds / r.wallSeconds;
        const double rss = peakRssMb();
        // Median lateness of one wait: the window's, then the slept one's.
        std::printf("%-4d %-8s %9.3f %8.4f %9.3f %9.4f %9.4f %5.2f/%5.2f %7.2f%% %12.1f\n", run,
                    r.updated ? "ISP OK" : "FAILED", r.wallSeconds, ratio, slept.seconds,
                    slept.seconds / kFloorSeconds, r.wallSeconds / slept.seconds,
                    median(view.lateMs), median(slept.lateMs), cpuShare * 100.0, rss);
        // Where the window's time beyond the floor went: late ticks, and the
        // work between the waits (the exchanges, the progress, the boxes).
        std::printf("     late ticks %.0f ms (slept: %.0f ms), between the waits %.0f ms\n",
                    sum(view.lateMs), sum(slept.lateMs), r.wallSeconds * 1000.0 - view.waitedMs);
        std::fflush(stdout);
        worstRatio = std::max(worstRatio, ratio);
        worstCpuShare = std::max(worstCpuShare, cpuShare);
        pass = pass && r.updated && ratio <= kMaxWallRatio && cpuShare <= kMaxCpuShare;
    }
    const double rss = peakRssMb();
    pass = pass && rss <= kMaxPeakRssMb;
    std::printf("%s: worst wall ratio %.4f (target <= %.2f), worst cpu %.2f%% of wall "
                "(target <= %.0f%%), peak rss %.1f MB (target <= %.0f MB)\n",
                pass ? "PASS" : "FAIL", worstRatio, kMaxWallRatio, worstCpuShare * 100.0,
                kMaxCpuShare * 100.0, rss, kMaxPeakRssMb);
    return pass ? 0 : 1;
}
