// Gang updates against the single update: runs quelmar-d115-cli on simulated
// loaders at the real pacing and reports, per number of controllers, the
// wall time as a ratio to one single update measured in the same run, the
// processor time per controller and the peak memory.
//   gang_bench [COUNTS...]      (default 1 2 4 8 16)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Upper limits on a gang's wall time, as a multiple of the single update's: 1.05 allows 5% more.
constexpr double kRatio8 = 1.05;
constexpr double kRatio16 = 1.10;
// Processor time per controller, as a fraction of one core over the run's wall time.
constexpr double kCpuShareEach = 0.02;
constexpr double kMemoryEachMb = 2.0;

struct Measured {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakRssMb = 0;
};

// One run of the program with its output thrown away.
Measured run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = QUELMAR_CLI_BINARY;
    argv.push_back(program.data());
    // execv takes mutable char pointers, so the arguments are copied; the copy must stay alive and
    // unresized while argv points into it.
    std::vector<std::string> copy = args;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    // The child silences only its standard output, so error messages still show. If execv fails,
    // _exit(127) ends the child without flushing stdio buffers inherited from the parent, and the
    // parent sees a failed run.
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 returns the usage of this one child, whereas getrusage(RUSAGE_CHILDREN) would add up
    // the processor time of earlier runs too.
    wait4(pid, &status, 0, &usage);
    Measured m;
    m.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A run ended by a signal counts as failed, as does a nonzero exit code.
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    m.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    m.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return m;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        const int n = std::atoi(argv[i]);
        // atoi gives 0 for text that does not start with a number, so such an argument is refused
        // here as well.
        if (n < 1 || n > 32) {
            std::fprintf(stderr, "usage: %s [COUNTS...]   (each 1..32, default 1 2 4 8 16)\n",
                         argv[0]);
            return 2;
        }
        counts.push_back(n);
    }
    if (counts.empty())
        counts = {1, 2, 4, 8, 16};

    // The reference: one controller, a plain single update.
    const Measured single = run({"update", "--simulate=loader", "--quiet"});
    std::printf("single update: %s, %.3f s wall, %.3f s cpu, peak rss %.1f MB\n",
                single.ok ? "ok" : "FAILED", single.wallSeconds, single.cpuSeconds,
                single.peakRssMb);
    std::printf("%-6s %-7s %9s %7s %9s %14s %12s %16s\n", "units", "outcome", "wall s", "ratio",
                "cpu s", "cpu %/unit", "peak rss MB", "MB per extra unit");
    bool pass = single.ok;
    double rssOne = single.peakRssMb;
    for (const int n : counts) {
        const Measured m =
            run({"update", "--all", "--simulate=loader,count=" + std::to_string(n), "--quiet"});
        const double ratio = m.wallSeconds / single.wallSeconds;
        // With 0.32 s of processor time in a 2 s run of 8 controllers this is 0.02, just at the
        // limit.
        const double cpuEach = m.cpuSeconds / m.wallSeconds / n;
        // Growth is spread over the controllers beyond the first: 42 MB for 16 against 12 MB for
        // one gives 30 / 15 = 2 MB each.
        const double memEach = n > 1 ? (m.peakRssMb - rssOne) / (n - 1) : 0.0;
        // Once a gang of one has run, it replaces the single update as the memory baseline for the
        // counts after it.
        if (n == 1)
            rssOne = m.peakRssMb;
        std::printf("%-6d %-7s %9.3f %7.4f %9.3f %13.3f%% %12.1f %16.3f\n", n,
                    m.ok ? "ok" : "FAILED", m.wallSeconds, ratio, m.cpuSeconds, cpuEach * 100.0,
                    m.peakRssMb, memEach);
        std::fflush(stdout);
        bool within = m.ok && cpuEach <= kCpuShareEach && memEach <= kMemoryEachMb;
        // Only gangs of 8 and 16 have a wall time limit; other counts are judged on outcome,
        // processor share and memory.
        if (n == 8)
            within = within && ratio <= kRatio8;
        if (n == 16)
            within = within && ratio <= kRatio16;
        pass = pass && within;
    }
    std::printf("%s: targets 8 units <= %.2fx, 16 units <= %.2fx, cpu <= %.0f%% of a core per "
                "unit, memory growth <= %.0f MB per unit\n",
                pass ? "PASS" : "FAIL", kRatio8, kRatio16, kCpuShareEach * 100.0, kMemoryEachMb);
    return pass ? 0 : 1;
}
