// The facts a site's Prometheus scrapes from a line program: a gang
// observer that counts every unit's end and passes everything on to the
// observer that shows it. Counters only ever grow within the process; every
// call comes on the gang's owning thread, as the exposition is asked for.
#pragma once

#include "update/gang_observer.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace quelmar::metrics {

// Who serves the metrics: the program and its built-in image.
struct ProgramIdentity {
    QString program; // "quelmar-d115-station"
    QString version; // the program's
    QString imageVersion;
    QString imageChecksum;
};

// The update duration's bucket bounds, in seconds: an update takes about
// 15 s at the loader's pacing, a simulated one a fraction of that.
inline constexpr std::array<double, 12> kDurationBuckets{1,  2.5,  5,  7.5, 10, 12.5,
                                                         15, 17.5, 20, 25,  30, 60};

// Every outcome, in the order the exposition lists them.
inline constexpr std::array<update::Outcome, 7> kOutcomes{
    update::Outcome::Ok,      update::Outcome::UpToDate, update::Outcome::Failed,
    update::Outcome::NotBack, update::Outcome::NoAccess, update::Outcome::KeepBlockMissing,
    update::Outcome::Busy};

// The process's start, in seconds since the Unix epoch, as the kernel
// keeps it; the first call's time where /proc cannot tell.
double processStartTime();

class LineMetrics : public update::GangObserver {
public:
    // `lineStarted` says at each scrape whether the line takes every
    // controller plugged in.
    LineMetrics(update::GangObserver& shown, ProgramIdentity identity,
                std::function<bool()> lineStarted);

    void unitPlugged(const std::string& port, update::UnitMode mode, const QString& id) override;
    void unitClaimed(const std::string& port, update::UnitMode mode, const QString& id,
                     const QString& version) override;
    void unitPhase(const std::string& port, update::Phase phase) override;
    void unitProgress(const std::string& port, double fraction, double secondsLeft) override;
    void unitNotice(const std::string& port, const update::Notice& notice) override;
    void unitCameBack(const std::string& port, const QString& version) override;
    void unitResult(const update::UnitResult& result) override;
    void runProblem(const update::RunProblem& problem) override;
    void runWaiting() override;
    void sleepNotHeldOff(const update::SleepRefusal& why) override;

    // The text of a scrape.
    QByteArray exposition() const;

    // What the text is made of; tests read them.
    std::uint64_t units(update::Outcome outcome) const;
    int running() const { return static_cast<int>(running_.size()); }

private:
    using Counts = std::array<std::uint64_t, kOutcomes.size()>;

    update::GangObserver& shown_;
    ProgramIdentity identity_;
    std::function<bool()> lineStarted_;
    double startTime_;
    Counts units_{};
    std::map<std::string, Counts> byPort_; // every port seen, its outcomes from 0
    std::set<std::string> running_;
    std::array<std::uint64_t, kDurationBuckets.size()> buckets_{}; // each bucket alone
    std::uint64_t durations_ = 0;
    double durationSum_ = 0;
};

} // namespace quelmar::metrics
