#include "metrics/line_metrics.h"

#include "metrics/exposition.h"
#include "metrics/metrics_system.h"
#include "update/result_record.h"

#include <QDateTime>

#include <optional>

#include <utility>

namespace quelmar::metrics {

using update::Outcome;
using update::UnitStep;

namespace {

std::size_t indexOf(Outcome outcome) {
    for (std::size_t i = 0; i < kOutcomes.size(); ++i) {
        if (kOutcomes[i] == outcome)
            return i;
    }
    return 0;
}

} // namespace

double processStartTime() {
    static const double start = [] {
        if (const auto fromSystem = system::processStart())
            return *fromSystem;
        return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    }();
    return start;
}

LineMetrics::LineMetrics(update::GangObserver& shown, ProgramIdentity identity,
                         std::function<bool()> lineStarted)
    : shown_(shown), identity_(std::move(identity)), lineStarted_(std::move(lineStarted)),
      startTime_(processStartTime()) {}

void LineMetrics::unitPlugged(const std::string& port, update::UnitMode mode, const QString& id) {
    // From 0 before the first result, so that a rate sees that one too.
    byPort_.try_emplace(port);
    running_.insert(port);
    shown_.unitPlugged(port, mode, id);
}

void LineMetrics::unitClaimed(const std::string& port, update::UnitMode mode, const QString& id,
                              const QString& version) {
    shown_.unitClaimed(port, mode, id, version);
}

void LineMetrics::unitPhase(const std::string& port, update::Phase phase) {
    shown_.unitPhase(port, phase);
}

void LineMetrics::unitProgress(const std::string& port, double fraction, double secondsLeft) {
    shown_.unitProgress(port, fraction, secondsLeft);
}

void LineMetrics::unitNotice(const std::string& port, const update::Notice& notice) {
    shown_.unitNotice(port, notice);
}

void LineMetrics::unitCameBack(const std::string& port, const QString& version) {
    shown_.unitCameBack(port, version);
}

void LineMetrics::unitResult(const update::UnitResult& result) {
    const std::size_t outcome = indexOf(result.outcome);
    ++units_[outcome];
    ++byPort_[result.port][outcome];
    running_.erase(result.port);
    // Only where the loader's update ran: a unit refused at its claim took
    // no update's time.
    if (result.step == UnitStep::Update || result.step == UnitStep::AwaitComeback) {
        ++durations_;
        durationSum_ += result.seconds;
        for (std::size_t i = 0; i < kDurationBuckets.size(); ++i) {
            if (result.seconds <= kDurationBuckets[i]) {
                ++buckets_[i];
                break;
            }
        }
    }
    shown_.unitResult(result);
}

void LineMetrics::runProblem(const update::RunProblem& problem) {
    shown_.runProblem(problem);
}

void LineMetrics::runWaiting() {
    shown_.runWaiting();
}

void LineMetrics::sleepNotHeldOff(const update::SleepRefusal& why) {
    shown_.sleepNotHeldOff(why);
}

std::uint64_t LineMetrics::units(Outcome outcome) const {
    return units_[indexOf(outcome)];
}

QByteArray LineMetrics::exposition() const {
    const QByteArray prefix = QByteArrayLiteral("quelmar_d115_");
    Exposition out;

    const QByteArray units = prefix + "units_total";
    out.family(units, "counter", QStringLiteral("Controllers finished, by outcome."));
    for (std::size_t i = 0; i < kOutcomes.size(); ++i)
        out.sample(units, {{"outcome", update::outcomeWord(kOutcomes[i])}},
                   static_cast<double>(units_[i]));

    const QByteArray byPort = prefix + "port_units_total";
    out.family(byPort, "counter", QStringLiteral("Controllers finished, by USB port and outcome."));
    for (const auto& [port, counts] : byPort_) {
        for (std::size_t i = 0; i < kOutcomes.size(); ++i)
            out.sample(byPort,
                       {{"port", QString::fromStdString(port)},
                        {"outcome", update::outcomeWord(kOutcomes[i])}},
                       static_cast<double>(counts[i]));
    }

    const QByteArray duration = prefix + "update_duration_seconds";
    out.family(duration, "histogram",
               QStringLiteral("Seconds from a controller's start to its result, for those whose "
                              "loader was updated."));
    std::uint64_t cumulative = 0;
    for (std::size_t i = 0; i < kDurationBuckets.size(); ++i) {
        cumulative += buckets_[i];
        out.sample(duration + "_bucket",
                   {{"le", QString::fromLatin1(sampleValue(kDurationBuckets[i]))}},
                   static_cast<double>(cumulative));
    }
    out.sample(duration + "_bucket", {{"le", QStringLiteral("+Inf")}},
               static_cast<double>(durations_));
    out.sample(duration + "_sum", {}, durationSum_);
    out.sample(duration + "_count", {}, static_cast<double>(durations_));

    const QByteArray running = prefix + "units_running";
    out.family(running, "gauge",
               QStringLiteral("Controllers between being plugged in and their result."));
    out.sample(running, {}, static_cast<double>(running_.size()));

    const QByteArray ports = prefix + "ports_seen";
    out.family(ports, "gauge",
               QStringLiteral("USB ports that have held a controller since the program started."));
    out.sample(ports, {}, static_cast<double>(byPort_.size()));

    const QByteArray started = prefix + "line_started";
    out.family(started, "gauge",
               QStringLiteral("1 while the line updates every controller plugged in, else 0."));
    out.sample(started, {}, lineStarted_ && lineStarted_() ? 1 : 0);

    const QByteArray info = prefix + "build_info";
    out.family(info, "gauge",
               QStringLiteral("The program, its version and the built-in image's; always 1."));
    out.sample(info,
               {{"program", identity_.program},
                {"version", identity_.version},
                {"image_version", identity_.imageVersion},
                {"image_checksum", identity_.imageChecksum}},
               1);

    out.family("process_start_time_seconds", "gauge",
               QStringLiteral("Start time of the process since the Unix epoch in seconds."));
    out.sample("process_start_time_seconds", {}, startTime_);
    return out.text();
}

} // namespace quelmar::metrics
