// The window's DOWNLOAD over a device list that races as a real one does
// (race=N: vanished identities still listed, notices late or twice, the
// loader listed before the normal identity's removal is handled), one seed
// at a time, with the window's sequence wired as the window wires it and its
// housekeeping rescan. For every seed DOWNLOAD must end in the verdict the
// controller's fault calls for, within the time limits; the keep block must
// be the controller's own; no second verdict may follow; and the window must
// be left holding only devices it can use, its port lock let go, ready for
// the next DOWNLOAD.
#include "core/port_lock.h"
#include "sequence/window_words.h"
#include "support/port_lock_holder.h"
#include "support/state_home.h"
#include "support/trace_file.h"
#include "update_rig.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <functional>
#include <optional>
#include <random>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using namespace quelmar::app;
using namespace quelmar::testing;
using namespace std::chrono_literals;

namespace {

constexpr unsigned kSeeds = 40;
// The loader wait, shortened as the simulated restart is: 100 ms here,
// where a real controller takes about a second of its ten. Thirty times the
// restart, as a loaded machine may take a while to claim the loader.
constexpr auto kLoaderWait = 3000ms;
// Far longer than any of them takes, even under a sanitizer.
constexpr int kReadyLimitMs = 20000;
constexpr int kVerdictLimitMs = 60000;
constexpr int kComebackLimitMs = 20000;
// After a verdict without a comeback: long enough for every stale listing
// and late notice of the race to have played out.
constexpr int kSettleMs = 250;
// Housekeeping (Timer2) as often as the simulated restart is quick.
constexpr int kHousekeepingMs = 300;

const QString kEntering = QStringLiteral("Entering ISP......");
const QString kKeepBlockMissingBox = QStringLiteral("Firmware written, but the keep block");

// What is wrong with the controller of a seed, and the verdict it calls for.
enum class Trouble { None, Stuck, BadVerify, KeepBlockErased, PortHeld };
enum class Verdict { Ok, Fail, KeepBlockMissing, NoLoader, Busy };

const char* nameOf(Verdict v) {
    switch (v) {
    case Verdict::Ok:
        return "ISP OK";
    case Verdict::Fail:
        return "ISP fail";
    case Verdict::KeepBlockMissing:
        return "keep block missing";
    case Verdict::NoLoader:
        return "did not restart";
    case Verdict::Busy:
        return "busy";
    }
    return "?";
}

Trouble troubleOf(std::mt19937& rng) {
    const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
    if (roll < 60)
        return Trouble::None;
    if (roll < 70)
        return Trouble::Stuck;
    if (roll < 80)
        return Trouble::BadVerify;
    if (roll < 90)
        return Trouble::KeepBlockErased;
    return Trouble::PortHeld;
}

Verdict expectedOf(Trouble trouble) {
    switch (trouble) {
    case Trouble::None:
        return Verdict::Ok;
    case Trouble::Stuck:
        return Verdict::NoLoader;
    case Trouble::BadVerify:
        return Verdict::Fail;
    case Trouble::KeepBlockErased:
        return Verdict::KeepBlockMissing;
    case Trouble::PortHeld:
        return Verdict::Busy;
    }
    return Verdict::Ok;
}

sim::Fault faultOf(Trouble trouble) {
    switch (trouble) {
    case Trouble::Stuck:
        return sim::Fault::Stuck;
    case Trouble::BadVerify:
        return sim::Fault::BadVerify;
    case Trouble::None:
    case Trouble::KeepBlockErased:
    case Trouble::PortHeld:
        break;
    }
    return sim::Fault::None;
}

// The verdict the window shows, if any: a box, or Label4's words.
std::optional<Verdict> verdictOf(const FakeWindowView& view) {
    if (!view.messages.isEmpty()) {
        const QString& box = view.messages.front();
        if (box == "ISP OK")
            return Verdict::Ok;
        if (box == "ISP fail")
            return Verdict::Fail;
        if (box.startsWith(kKeepBlockMissingBox))
            return Verdict::KeepBlockMissing;
    }
    if (view.stage == noLoaderStage())
        return Verdict::NoLoader;
    if (view.stage.startsWith("Busy: "))
        return Verdict::Busy;
    return std::nullopt;
}

// Handles events until `done` or `ms` have passed; `done` at the end.
bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return done();
}

void settle(int ms) {
    waitUntil([] { return false; }, ms);
}

sim::SimTiming racingTiming() {
    sim::SimTiming timing = fastSimTiming();
    // As the restart, a little over a tenth of the real ones.
    timing.staleListing = 150ms;
    timing.lateNotice = 60ms;
    return timing;
}

Bytes keepBlockIn(const sim::Flash& flash) {
    return slice(flash, kKeepBlock, kKeepBlock + kBlockSize);
}

// A device the window holds is one it can use.
bool usableOrNone(const devicelink::DevicePtr& dev) {
    return !dev || dev->isClaimed();
}

// The trace's lines of claims, releases, failures, notes and results: what
// a failing seed did with the devices it met.
QByteArray deviceLines(const TraceFile& trace) {
    QByteArray lines;
    for (const QString& line : trace.lines()) {
        const QString kind = line.section(' ', 1, 1);
        if (kind != "OUT" && kind != "IN" && kind != "REPEAT")
            lines += "\n    " + line.toUtf8();
    }
    return lines;
}

int enterLoaderRequests(const UpdateRig& rig) {
    int count = 0;
    for (const auto& e : rig.sim->exchanges())
        count += e.kind == sim::Exchange::Kind::String && e.index == kEnterLoaderStringIndex;
    return count;
}

} // namespace

class DownloadPropertyTest : public QObject {
    Q_OBJECT
private slots:
    void downloadEndsInItsVerdictOverARacingList();
};

void DownloadPropertyTest::downloadEndsInItsVerdictOverARacingList() {
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        ScopedStateHome home;
        TraceFile trace;
        std::mt19937 rng(seed);
        const Trouble trouble = troubleOf(rng);
        const Verdict expected = expectedOf(trouble);
        const QByteArray seedText =
            "seed " + QByteArray::number(seed) + " (expecting " + nameOf(expected) + "): ";
        // The seed names the case; the trace says what it did.
        const auto why = [&](const QByteArray& what) {
            return seedText + what + deviceLines(trace);
        };

        sim::Scenario scenario{sim::Mode::Normal, faultOf(trouble)};
        scenario.raceSeed = static_cast<int>(seed);
        // As the window starts: a loader found at once is updated at once.
        UpdateRig rig(scenario, nullptr, /*autoStart=*/true, racingTiming());
        rig.updater.loaderWait = kLoaderWait;
        QTimer housekeeping;
        housekeeping.setInterval(kHousekeepingMs);
        QObject::connect(&housekeeping, &QTimer::timeout, [&rig] {
            rescanIfPending(rig.state, [&rig] { rig.discovery->rescanDevices(); });
        });
        housekeeping.start();

        const bool ready = waitUntil(
            [&] { return rig.state.DeviceReady && rig.view.downloadEnabled; }, kReadyLimitMs);
        QVERIFY2(ready, why("the controller never became ready").constData());
        if (trouble == Trouble::KeepBlockErased)
            rig.sim->withModel([](sim::ControllerModel& m) {
                std::fill_n(m.flash().begin() + kKeepBlock, kBlockSize, std::uint8_t{0xFF});
            });
        const Bytes keepBlockBefore = keepBlockIn(rig.flash());
        std::optional<Holder> other;
        if (trouble == Trouble::PortHeld) {
            other.emplace(sim::SimBackend::portOf(0), "quelmar-d115-cli");
            QVERIFY2(other->taken(), why("the other program's lock").constData());
        }

        settle(std::uniform_int_distribution<int>(0, 60)(rng));
        rig.updater.startDownload();
        // Now and then a second click while the window waits for the loader,
        // where DOWNLOAD lets itself be clicked.
        if (std::uniform_int_distribution<int>(0, 2)(rng) == 0)
            QTimer::singleShot(std::uniform_int_distribution<int>(0, 150)(rng), [&rig] {
                if (rig.view.stage == kEntering && rig.view.downloadEnabled)
                    rig.updater.startDownload();
            });

        const bool ended = waitUntil([&] { return verdictOf(rig.view).has_value(); },
                                     static_cast<int>(kLoaderWait.count()) + kVerdictLimitMs);
        QVERIFY2(ended, why("no verdict; Label4 shows '" + rig.view.stage.toUtf8() +
                            "', boxes: " + rig.view.messages.join(" | ").toUtf8())
                            .constData());
        const Verdict verdict = *verdictOf(rig.view);
        QVERIFY2(verdict == expected, why(QByteArray("ended in ") + nameOf(verdict)).constData());

        // Back in normal mode with the new firmware, or as it was left.
        if (verdict == Verdict::Ok || verdict == Verdict::KeepBlockMissing) {
            const bool back = waitUntil(
                [&] {
                    return rig.state.NormalDev && rig.state.NormalDev->isClaimed() &&
                           rig.state.DeviceReady &&
                           rig.view.deviceVersion == rig.view.firmwareVersion;
                },
                kComebackLimitMs);
            QVERIFY2(back,
                     why("the controller was not shown back in normal mode, ready").constData());
        }
        settle(kSettleMs);

        const int boxes = verdict == Verdict::NoLoader || verdict == Verdict::Busy ? 0 : 1;
        QVERIFY2(rig.view.messages.size() == boxes,
                 why("boxes shown: " + rig.view.messages.join(" | ").toUtf8()).constData());
        QVERIFY2(usableOrNone(rig.state.NormalDev) && usableOrNone(rig.state.LoaderDev),
                 why("the window holds a device it cannot use").constData());
        QVERIFY2(!rig.state.OperationRunning, why("an operation still runs").constData());
        const auto holder = core::portLockHolder(sim::SimBackend::portOf(0));
        QVERIFY2(!holder || holder->pid != ::getpid(),
                 why("the window still holds the port's lock").constData());

        // The controller's own keep block, wherever the update got to.
        const sim::Flash flash = rig.flash();
        QVERIFY2(keepBlockIn(flash) == keepBlockBefore,
                 why("the keep block is not the controller's own").constData());
        if (verdict == Verdict::Ok)
            QVERIFY2(slice(flash, kProgStart, kProgEnd) ==
                         slice(rig.state.FwBuf, kProgStart, kProgEnd),
                     why("the image is not in the flash").constData());
        if (verdict == Verdict::Busy)
            QVERIFY2(enterLoaderRequests(rig) == 0,
                     why("asked a controller another program holds").constData());

        // A controller that would not restart is ready again, and DOWNLOAD
        // asks it once more.
        if (verdict == Verdict::NoLoader) {
            QVERIFY2(waitUntil([&] { return rig.view.downloadEnabled; }, kReadyLimitMs),
                     why("DOWNLOAD was not enabled again").constData());
            const int asked = enterLoaderRequests(rig);
            rig.updater.startDownload();
            QVERIFY2(enterLoaderRequests(rig) == asked + 1 && rig.view.stage == kEntering,
                     why("a second DOWNLOAD did not ask again").constData());
        }
    }
}

QTEST_GUILESS_MAIN(DownloadPropertyTest)
#include "tst_download_property.moc"
