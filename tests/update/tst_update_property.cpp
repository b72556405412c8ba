// The update under hostile timing, one seed at a time: a scripted loader
// answers late, short, twice or not at all, sends reports nobody asked for,
// drops off the bus and comes back, and the program is killed, each at any
// report the seed picks; then the update is run again until it ends well.
// After every run the controller's own keep block must be in its flash, or
// (after a failure) in the port's journal entry, where a retry restores it.
// The same for a gang of four loaders on one bus, each with a script of its
// own, updated at once by the engine's gang; there a run that ends well has
// every unit back in normal mode.
#include "core/timing.h"
#include "devicelink/mailbox.h"
#include "support/scripted_loader.h"
#include "support/state_home.h"
#include "update/firmware_image.h"
#include "update/gang.h"
#include "update/keep_block_journal.h"
#include "update/trace_record.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <chrono>

#include <map>
#include <optional>
#include <random>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::testing;
using Answer = ScriptedLoader::Answer;

namespace {

constexpr unsigned kSeeds = 300;
// Runs with faults before the one without; a retry may fail again.
constexpr int kFaultyRuns = 4;
// Reports of a whole update, so that a drop or a kill can fall on any.
constexpr int kReportsPerRun = 3 + 2 * static_cast<int>(kProgBlocks);

// The faults of one run, drawn from the seed. Percentages per answer or
// report; a drop and a kill fall on one report each, or on none.
struct HostileScript {
    std::mt19937& rng;
    // An answer goes wrong in 6 of this many.
    int answersPerSix = 200;
    int dropAt = 0;
    int killAt = 0;

    bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; }
    int anyReport(int from) {
        return from + std::uniform_int_distribution<int>(1, kReportsPerRun)(rng);
    }

    ScriptedLoader::Script make(int reportsSoFar) {
        dropAt = chance(30) ? anyReport(reportsSoFar) : 0;
        killAt = chance(30) ? anyReport(reportsSoFar) : 0;
        ScriptedLoader::Script script = answers();
        script.dropOff = [this](int report) {
            return report == dropAt;
        };
        script.kill = [this](int report) {
            return report == killAt;
        };
        return script;
    }

    // A gang's unit: a killed program takes every unit down at once, each at
    // the report it had reached (the loader then hears nothing more from it,
    // as if it had left), or after its update's end.
    ScriptedLoader::Script makeForGang(int reportsSoFar, bool programKilled) {
        dropAt = chance(30) ? anyReport(reportsSoFar) : 0;
        const int cutAt = programKilled
                              ? reportsSoFar + std::uniform_int_distribution<int>(
                                                   1, kReportsPerRun + kReportsPerRun / 10)(rng)
                              : 0;
        ScriptedLoader::Script script = answers();
        script.dropOff = [this, cutAt](int report) {
            return report == dropAt || report == cutAt;
        };
        return script;
    }

    ScriptedLoader::Script answers() {
        ScriptedLoader::Script script;
        script.answer = [this] {
            const int roll = std::uniform_int_distribution<int>(0, answersPerSix - 1)(rng);
            if (roll < 2)
                return Answer::Late;
            if (roll < 3)
                return Answer::Short;
            if (roll < 5)
                return Answer::Twice;
            if (roll < 6)
                return Answer::Missing;
            return Answer::Normal;
        };
        script.unasked = [this](int) {
            return chance(1);
        };
        return script;
    }
};

// The seed's own keep block: neither erased nor the loader's magic.
KeepBlockBytes keepBlockOf(std::mt19937& rng) {
    KeepBlockBytes bytes{};
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 0xFE)(rng));
    bytes[0] = 0x4B;
    return bytes;
}

constexpr unsigned kGangSeeds = 24;
constexpr int kGangUnits = 4;
// The simulator's speed setting: every paced wait of a unit rounds down to
// nothing, while the gang's deadlines for the comeback stay at 100 ms, and
// the comeback is queued before the deadline is even set.
constexpr int kGangSpeed = 100;
// Far longer than a run takes, even under a sanitizer.
constexpr int kGangRunLimitMs = 120000;

// The bus outlives each program: every run's device list finds and opens the
// same fake devices.
class BusView : public devicelink::HidBackend {
public:
    explicit BusView(FakeHidBackend& bus) : bus_(bus) {
        connect(&bus_, &HidBackend::deviceNotice, this, &HidBackend::deviceNotice);
    }
    std::vector<devicelink::DeviceInfo> enumerate() override { return bus_.enumerate(); }
    std::unique_ptr<devicelink::DeviceConnection> open(const devicelink::DeviceInfo& info,
                                                       std::string& error) override {
        return bus_.open(info, error);
    }
    devicelink::OpenFailure lastOpenFailure() const override { return bus_.lastOpenFailure(); }

private:
    FakeHidBackend& bus_;
};

class ResultRecorder : public GangObserver {
public:
    std::map<std::string, std::vector<UnitResult>> results;

    void unitPlugged(const std::string&, UnitMode, const QString&) override {}
    void unitClaimed(const std::string&, UnitMode, const QString&, const QString&) override {}
    void unitPhase(const std::string&, Phase) override {}
    void unitProgress(const std::string&, double, double) override {}
    void unitNotice(const std::string&, const Notice&) override {}
    void unitCameBack(const std::string&, const QString&) override {}
    void unitResult(const UnitResult& result) override { results[result.port].push_back(result); }
    void runProblem(const RunProblem&) override {}
};

struct GangRun {
    std::optional<RunEnd> end;
    std::map<std::string, std::vector<UnitResult>> results;
    // Ports whose controller was in its loader when the run ended.
    std::vector<std::string> inLoaderAtEnd;
};

// One program's `update --all` over the loaders on `bus`. A loader sent off
// by RESET comes back in normal mode through the event loop, as a device
// notice does: posted at RESET, so before the unit's end and the deadline
// for its comeback, through a mailbox that race checkers can follow.
GangRun runGang(FakeHidBackend& bus, std::vector<std::unique_ptr<ScriptedLoader>>& loaders,
                std::span<const std::uint8_t, kFwSize> image, const QString& version) {
    GangRun run;
    devicelink::Mailbox restarts;
    for (auto& loader : loaders) {
        loader->restarting = [&restarts, &bus, unit = loader.get()] {
            restarts.post([&bus, unit] {
                unit->comeBack();
                bus.notice();
            });
        };
    }
    {
        devicelink::HidDeviceList hid(std::make_unique<BusView>(bus));
        ResultRecorder recorder;
        GangSettings settings;
        settings.all = true;
        settings.speed = kGangSpeed;
        settings.normalVid = kScriptedNormalVid;
        settings.loaderVid = kScriptedLoaderVid;
        Gang gang(hid, recorder, image, version, settings);
        gang.start();
        QEventLoop loop;
        gang.finished = [&](RunEnd how) {
            run.end = how;
            for (const auto& loader : loaders) {
                if (loader->inLoader())
                    run.inLoaderAtEnd.push_back(loader->port());
            }
            loop.quit();
        };
        QTimer::singleShot(kGangRunLimitMs, &loop, &QEventLoop::quit);
        loop.exec();
        run.results = recorder.results;
    }
    // The gang's workers are joined: nothing posts any more.
    for (auto& loader : loaders)
        loader->restarting = nullptr;
    return run;
}

bool endsWell(const UnitResult& result) {
    return result.outcome == Outcome::Ok || result.outcome == Outcome::UpToDate;
}

} // namespace

class UpdatePropertyTest : public QObject {
    Q_OBJECT
private slots:
    void keepBlockSurvivesHostileTiming();
    void gangKeepsEveryBlockUnderHostileTiming();
};

void UpdatePropertyTest::keepBlockSurvivesHostileTiming() {
    std::array<std::uint8_t, kFwSize> image{};
    prepareImage(image, true);
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        ScopedStateHome home;
        std::mt19937 rng(seed);
        auto owned = std::make_unique<FakeHidBackend>();
        FakeHidBackend& backend = *owned;
        devicelink::HidDeviceList deviceList(std::move(owned));
        ScriptedLoader loader(backend, "3-" + std::to_string(seed % 7 + 1));
        loader.instantTimeouts = true;
        const KeepBlockBytes original = keepBlockOf(rng);
        std::copy(original.begin(), original.end(), loader.flash.begin() + kKeepBlock);
        loader.plug();
        HostileScript hostile{rng};

        const auto check = [&](const LoaderRun& run, int number) {
            const std::string broken = keepBlockBroken(run, loader, original);
            const QByteArray where = QByteArray("seed ") + QByteArray::number(seed) + " run " +
                                     QByteArray::number(number) + " (" +
                                     failLineOf(run.result).c_str() + "): ";
            QVERIFY2(broken.empty(), (where + broken.c_str()).constData());
        };
        bool done = false;
        for (int number = 1; number <= kFaultyRuns && !done; ++number) {
            loader.script = hostile.make(loader.reports);
            const LoaderRun run = runUpdate(deviceList, loader, image);
            check(run, number);
            if (QTest::currentTestFailed())
                return;
            done = bool(run.result);
            // A loader that left comes back, on the same port.
            if (loader.gone()) {
                loader.unplug();
                loader.plug();
            }
        }
        loader.script = {};
        const LoaderRun last = runUpdate(deviceList, loader, image);
        QVERIFY2(last.result, ("seed " + std::to_string(seed) +
                               " retry without faults: " + failLineOf(last.result))
                                  .c_str());
        check(last, kFaultyRuns + 1);
        if (QTest::currentTestFailed())
            return;
    }
}

void UpdatePropertyTest::gangKeepsEveryBlockUnderHostileTiming() {
    std::array<std::uint8_t, kFwSize> image{};
    const QString version = prepareImage(image, true).version;
    for (unsigned seed = 1; seed <= kGangSeeds; ++seed) {
        ScopedStateHome home;
        std::mt19937 runRng(seed);
        FakeHidBackend bus;
        std::vector<std::unique_ptr<ScriptedLoader>> loaders;
        std::array<std::mt19937, kGangUnits> rngs;
        std::vector<HostileScript> hostile;
        hostile.reserve(kGangUnits); // their scripts hold on to them
        std::array<KeepBlockBytes, kGangUnits> originals{};
        for (int u = 0; u < kGangUnits; ++u) {
            std::seed_seq unitSeed{seed, static_cast<unsigned>(u)};
            rngs[u].seed(unitSeed);
            // Rarer than for one update, so that runs where all four end well
            // come up as well.
            hostile.push_back({rngs[u], 3000});
            originals[u] = keepBlockOf(rngs[u]);
            auto& loader = *loaders.emplace_back(
                std::make_unique<ScriptedLoader>(bus, "4-" + std::to_string(u + 1)));
            loader.instantTimeouts = true;
            std::copy(originals[u].begin(), originals[u].end(), loader.flash.begin() + kKeepBlock);
            loader.plug();
        }
        // Half the seeds: one unit is as an update that died after its ERASE
        // left it, longer ago than the journal keeps entries of other ports.
        if (std::uniform_int_distribution<int>(0, 1)(runRng) == 1) {
            const int u = std::uniform_int_distribution<int>(0, kGangUnits - 1)(runRng);
            ScriptedLoader& loader = *loaders[u];
            std::fill_n(loader.flash.begin() + kKeepBlock, kBlockSize, std::uint8_t{0xFF});
            const std::int64_t longAgo =
                journalNow() -
                std::chrono::duration_cast<std::chrono::seconds>(timing::kJournalMaxAge).count() -
                24 * 3600;
            std::string error;
            QVERIFY2(KeepBlockJournal().save({loader.port(),
                                              kScriptedLoaderVid,
                                              kScriptedLoaderPid,
                                              longAgo,
                                              originals[u],
                                              {}},
                                             error),
                     error.c_str());
        }

        // `killed`: the program died, so no result it gave stands and only
        // what the flash and the journal hold counts.
        const auto check = [&](const GangRun& run, int number, bool killed) {
            const QByteArray where = QByteArray("gang seed ") + QByteArray::number(seed) + " run " +
                                     QByteArray::number(number) + ": ";
            QVERIFY2(run.end.has_value(), (where + "the run did not end").constData());
            bool allWell = !killed && run.end == RunEnd::Done;
            for (int u = 0; u < kGangUnits; ++u) {
                const ScriptedLoader& loader = *loaders[u];
                const auto found = run.results.find(loader.port());
                const bool one = found != run.results.end() && found->second.size() == 1;
                QVERIFY2(killed || one,
                         (where + loader.port().c_str() + ": not exactly one result").constData());
                const bool ok = !killed && one && found->second.front().outcome == Outcome::Ok;
                allWell = allWell && one && endsWell(found->second.front());
                // Only whether the unit ended ok counts here.
                LoaderRun asRun{ok ? PhaseResult::done(Phase::Verify)
                                   : PhaseResult::failed(Phase::KeepBlock, Problem::None),
                                {},
                                {},
                                false,
                                {}};
                const std::string broken = keepBlockBroken(asRun, loader, originals[u]);
                QVERIFY2(broken.empty(),
                         (where + loader.port().c_str() + " (" +
                          (one ? failLineOf(found->second.front().cause).c_str() : "") +
                          "): " + broken.c_str())
                             .constData());
            }
            if (!allWell)
                return;
            if (!run.inLoaderAtEnd.empty())
                QFAIL((where + "ended well with " + run.inLoaderAtEnd.front().c_str() +
                       " still in its loader")
                          .constData());
        };
        const auto nextRun = [&] {
            for (auto& loader : loaders) {
                loader->unplug();
                loader->plug();
            }
        };

        bool done = false;
        for (int number = 1; number <= kFaultyRuns && !done; ++number) {
            const bool killed = std::uniform_int_distribution<int>(0, 99)(runRng) < 30;
            for (int u = 0; u < kGangUnits; ++u)
                loaders[u]->script = hostile[u].makeForGang(loaders[u]->reports, killed);
            const GangRun run = runGang(bus, loaders, image, version);
            check(run, number, killed);
            if (QTest::currentTestFailed())
                return;
            done = !killed && run.end == RunEnd::Done &&
                   std::all_of(run.results.begin(), run.results.end(),
                               [](const auto& r) { return endsWell(r.second.front()); });
            nextRun();
        }
        for (auto& loader : loaders)
            loader->script = {};
        const GangRun last = runGang(bus, loaders, image, version);
        check(last, kFaultyRuns + 1, false);
        if (QTest::currentTestFailed())
            return;
        for (const auto& loader : loaders) {
            const auto& results = last.results.at(loader->port());
            QVERIFY2(results.front().outcome == Outcome::Ok,
                     ("gang seed " + std::to_string(seed) + " retry without faults at " +
                      loader->port() + ": " + failLineOf(results.front().cause))
                         .c_str());
        }
    }
}

QTEST_GUILESS_MAIN(UpdatePropertyTest)

#include "tst_update_property.moc"
