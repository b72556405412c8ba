// The gang in-process, where the simulated flash can be looked at: every
// unit ends with the image and its own keep block; a controller that runs
// the image's version already is left alone unless forced.
#include "cli/reporter.h"
#include "cli/update_report.h"
#include "core/firmware_layout.h"
#include "devicelink/hid_device_list.h"
#include "quelmar_config.h"
#include "simulator/sim_backend.h"
#include "update/firmware_image.h"
#include "update/gang.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::cli;
using quelmar::update::Gang;
using quelmar::update::GangSettings;
using quelmar::update::RunEnd;

namespace {

// Used for the simulator's timing as well as the gang's settings, so both sides run equally fast.
constexpr int kSpeed = 10;

// The exit code stays -1 when the gang doesn't end within the time limit, which matches neither 0
// nor 130.
struct GangRun {
    int exitCode = -1;
    QString out;
};

// Runs a gang over `backend` until it ends; its output goes to a file.
// `inspect` looks at the simulator before it is taken down.
GangRun runGang(std::unique_ptr<sim::SimBackend> backend, GangSettings settings,
                std::span<const std::uint8_t, kFwSize> image, const QString& version,
                const std::function<void(sim::SimBackend&)>& inspect, int interruptAfter = 0) {
    // Ownership moves into the device list below; this pointer is good only while that list lives,
    // which is why `inspect` is called inside the scope.
    sim::SimBackend* sim = backend.get();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    GangRun run;
    {
        Reporter reporter(Style::Plain, out, err);
        devicelink::HidDeviceList hid(std::move(backend));
        // Replaces whatever speed the caller set, in this function's own copy of the settings.
        settings.speed = kSpeed;
        UpdateReport report(reporter, version, settings.all || settings.loop, settings.loop);
        Gang gang(hid, report, image, version, settings);
        gang.start();
        QEventLoop loop;
        // A loop never ends on its own: it is interrupted after that many results.
        if (interruptAfter > 0) {
            // The timer belongs to the loop and goes with it. The lambda copies the pointer, since
            // the local variable is gone by the time it fires.
            QTimer* poll = new QTimer(&loop);
            QObject::connect(poll, &QTimer::timeout, [&, poll] {
                // The reporter is still writing to this file, so its buffered lines are pushed out
                // before the count starts again from the top.
                std::fflush(out);
                std::rewind(out);
                int results = 0;
                char line[512];
                while (std::fgets(line, sizeof line, out))
                    results += QString::fromUtf8(line).contains(" -> ") ? 1 : 0;
                // Back to the end, so that the reporter's next line is appended; a stream also
                // needs a seek between reading and writing.
                std::fseek(out, 0, SEEK_END);
                if (results >= interruptAfter) {
                    // Stopped first, so a later tick can't interrupt the gang a second time.
                    poll->stop();
                    gang.interrupt();
                }
            });
            poll->start(50);
        }
        // The report turns the way the run ended into the exit code before the loop is released.
        gang.finished = [&](RunEnd how) {
            run.exitCode = report.runEnded(how);
            loop.quit();
        };
        // Ends a run that hangs. `inspect` is still called then, and the exit code is left at -1.
        QTimer::singleShot(120000, &loop, &QEventLoop::quit); // a wide margin
        loop.exec();
        inspect(*sim);
    }
    std::rewind(out);
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0)
        run.out += QString::fromUtf8(buffer, static_cast<qsizetype>(n));
    std::fclose(out);
    std::fclose(err);
    return run;
}

// `option` must be a valid scenario, as the parse result is dereferenced unchecked. The speed
// comes from kSpeed, not from the text.
std::unique_ptr<sim::SimBackend> backendFor(const char* option) {
    sim::Scenario scenario = *sim::parseScenario(option);
    return std::make_unique<sim::SimBackend>(scenario, sim::scaled(sim::SimTiming{}, kSpeed));
}

} // namespace

class TestCliUnits : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, which all need the image and its version.
    void initTestCase();
    void everyUnitGetsTheImageAndKeepsItsOwnBlock();
    void upToDateIsLeftAloneUnlessForced();
    void unitEndingAtItsClaimLeavesTheOthersUpdated_data();
    void unitEndingAtItsClaimLeavesTheOthersUpdated();

private:
    std::array<std::uint8_t, kFwSize> image_{};
    QString version_;
};

void TestCliUnits::initTestCase() {
    version_ = prepareImage(image_, true).version;
}

void TestCliUnits::everyUnitGetsTheImageAndKeepsItsOwnBlock() {
    auto backend = backendFor("normal,count=4");
    std::array<sim::Flash, 4> before{};
    // Copied now, because the backend is handed over to the run and the update overwrites the
    // flash.
    for (int i = 0; i < 4; ++i)
        backend->withModel(i, [&](sim::ControllerModel& m) { before[i] = m.flash(); });
    std::array<sim::Flash, 4> after{};
    std::array<sim::Mode, 4> modes{};
    GangSettings settings;
    settings.all = true;
    const GangRun run =
        runGang(std::move(backend), settings, image_, version_, [&](sim::SimBackend& sim) {
            // The simulator is gone once runGang returns, so flash and mode are copied out here
            // and compared afterwards.
            for (int i = 0; i < 4; ++i) {
                sim.withModel(i, [&](sim::ControllerModel& m) { after[i] = m.flash(); });
                modes[i] = sim.mode(i);
            }
        });
    QCOMPARE(run.exitCode, 0);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(modes[i], sim::Mode::Normal);
        // The programmed range is the image, but for the unit's own block.
        for (std::size_t a = kProgStart; a < kProgEnd; ++a) {
            // The block's end is exclusive: the byte at kKeepBlock is the unit's old one, the byte
            // at kKeepBlock + kBlockSize is the image's again.
            const bool keep = a >= kKeepBlock && a < kKeepBlock + kBlockSize;
            const std::uint8_t expected = keep ? before[i][a] : image_[a];
            QVERIFY2(after[i][a] == expected,
                     qPrintable(QStringLiteral("unit %1 at 0x%2").arg(i + 1).arg(a, 4, 16)));
        }
        // Ports count from one: index 0 is port 0-1, index 3 is port 0-4.
        QVERIFY(run.out.contains(QStringLiteral(" 0-%1 2.05 -> %2 ok ").arg(i + 1).arg(version_)));
    }
}

void TestCliUnits::upToDateIsLeftAloneUnlessForced() {
    for (const bool force : {false, true}) {
        auto backend = backendFor("normal");
        // Firmware of the image's version on the controller already.
        backend->withModel([&](sim::ControllerModel& m) {
            // Only the two version bytes are copied; the rest of the flash stays the simulator's
            // own.
            m.flash()[kVersionOffset] = image_[kVersionOffset];
            m.flash()[kVersionOffset + 1] = image_[kVersionOffset + 1];
        });
        GangSettings settings;
        settings.force = force;
        bool updated = false;
        const GangRun run =
            runGang(std::move(backend), settings, image_, version_, [&](sim::SimBackend& sim) {
                // Any exchange under the loader's vendor ID shows that the controller was taken
                // into its loader. Without force there must be none.
                for (const auto& e : sim.exchanges())
                    updated = updated || e.vendorId == config::kLoaderVid;
            });
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(updated, force);
        if (force) {
            QVERIFY2(run.out.contains(QStringLiteral("0-1 %1 -> %1 ok").arg(version_)),
                     qPrintable(run.out));
        } else {
            QVERIFY2(run.out.contains("left alone"), qPrintable(run.out));
            QVERIFY2(run.out.contains(QStringLiteral("0-1 %1 -> %1 up-to-date").arg(version_)),
                     qPrintable(run.out));
        }
    }
}

void TestCliUnits::unitEndingAtItsClaimLeavesTheOthersUpdated_data() {
    QTest::addColumn<bool>("loop");
    QTest::newRow("all") << false;
    QTest::newRow("loop all") << true;
}

// The first controller runs the image's version already, so its unit ends
// inside its own start; the others must each be updated once, and back.
void TestCliUnits::unitEndingAtItsClaimLeavesTheOthersUpdated() {
    QFETCH(bool, loop);
    auto backend = backendFor("normal,count=3");
    // Index 0 is the controller at port 0-1, the one expected to be up to date below.
    backend->withModel(0, [&](sim::ControllerModel& m) {
        m.flash()[kVersionOffset] = image_[kVersionOffset];
        m.flash()[kVersionOffset + 1] = image_[kVersionOffset + 1];
    });
    GangSettings settings;
    settings.all = true;
    settings.loop = loop;
    std::array<sim::Mode, 3> modes{};
    const GangRun run = runGang(
        std::move(backend), settings, image_, version_,
        [&](sim::SimBackend& sim) {
            for (int i = 0; i < 3; ++i)
                modes[i] = sim.mode(i);
        },
        loop ? 3 : 0);
    // Three results end the loop run: one up-to-date line and two ok lines, each holding " -> ".
    // The interrupt then gives 130, the usual code for SIGINT (128 + 2).
    QCOMPARE(run.exitCode, loop ? 130 : 0);
    // The dot doesn't match a line feed, so each match stays within one line. Exact counts also
    // catch a unit that the loop takes up twice.
    QCOMPARE(run.out.count(QRegularExpression(" 0-1 .* up-to-date ")), 1);
    QCOMPARE(run.out.count(QRegularExpression(" 0-2 .* ok ")), 1);
    QCOMPARE(run.out.count(QRegularExpression(" 0-3 .* ok ")), 1);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(modes[i], sim::Mode::Normal);
}

// No GUI is needed, but the timers and the event loop in runGang need the core application this
// sets up.
QTEST_GUILESS_MAIN(TestCliUnits)
#include "tst_cli_units.moc"
