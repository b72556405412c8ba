// The update under hostile timing, one seed at a time: a scripted loader
// answers late, short, twice or not at all, sends reports nobody asked for,
// drops off the bus and comes back, and the program is killed, each at any
// report the seed picks; then the update is run again until it ends well.
// After every run the controller's own keep block must be in its flash, or
// (after a failure) in the port's journal entry, where a retry restores it.
#include "support/scripted_loader.h"
#include "support/state_home.h"
#include "update/firmware_image.h"

#include <QTest>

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
    int dropAt = 0;
    int killAt = 0;

    bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; }
    int anyReport(int from) {
        return from + std::uniform_int_distribution<int>(1, kReportsPerRun)(rng);
    }

    ScriptedLoader::Script make(int reportsSoFar) {
        dropAt = chance(30) ? anyReport(reportsSoFar) : 0;
        killAt = chance(30) ? anyReport(reportsSoFar) : 0;
        ScriptedLoader::Script script;
        script.answer = [this] {
            const int roll = std::uniform_int_distribution<int>(0, 199)(rng);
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
        script.dropOff = [this](int report) {
            return report == dropAt;
        };
        script.kill = [this](int report) {
            return report == killAt;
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

} // namespace

class UpdatePropertyTest : public QObject {
    Q_OBJECT
private slots:
    void keepBlockSurvivesHostileTiming();
};

void UpdatePropertyTest::keepBlockSurvivesHostileTiming() {
    std::array<std::uint8_t, kFwSize> image{};
    prepareImage(image, true);
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        ScopedStateHome home;
        std::mt19937 rng(seed);
        auto owned = std::make_unique<FakeHidBackend>();
        FakeHidBackend& backend = *owned;
        devicelink::HidController controller(std::move(owned));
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
                                     describe(run.result).c_str() + "): ";
            QVERIFY2(broken.empty(), (where + broken.c_str()).constData());
        };
        bool done = false;
        for (int number = 1; number <= kFaultyRuns && !done; ++number) {
            loader.script = hostile.make(loader.reports);
            const LoaderRun run = runUpdate(controller, loader, image);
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
        const LoaderRun last = runUpdate(controller, loader, image);
        QVERIFY2(last.result, ("seed " + std::to_string(seed) +
                               " retry without faults: " + describe(last.result))
                                  .c_str());
        check(last, kFaultyRuns + 1);
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_GUILESS_MAIN(UpdatePropertyTest)

#include "tst_update_property.moc"
