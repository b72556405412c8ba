// The gang engine as a front end hears it, on simulated controllers: every
// unit started ends with exactly one result and the run ends after the last
// of them, whichever way units end; a unit restored from the journal says
// so; a gang taken down mid-update stops its workers instead of finishing.
#include "core/firmware_layout.h"
#include "core/port_lock.h"
#include "core/timing.h"
#include "devicelink/hid_device_list.h"
#include "simulator/scenario.h"
#include "simulator/sim_backend.h"
#include "support/state_home.h"
#include "update/firmware_image.h"
#include "update/gang.h"
#include "update/keep_block_journal.h"
#include "update/update_phases.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <unistd.h>

using namespace quelmar;
using namespace quelmar::update;

namespace {

constexpr int kSpeed = 10;

class Recorder : public GangObserver {
public:
    QStringList events;
    std::map<std::string, std::vector<UnitResult>> results;
    std::map<std::string, std::vector<Notice::Kind>> notices;
    std::function<void(const QString& event)> onEvent;

    void unitPlugged(const std::string& port, UnitMode, const QString&) override {
        add("plugged " + port);
    }
    void unitClaimed(const std::string& port, UnitMode, const QString&, const QString&) override {
        add("claimed " + port);
    }
    void unitPhase(const std::string& port, Phase phase) override {
        add("phase " + port + " " + std::string(phaseName(phase)));
    }
    void unitProgress(const std::string&, double, double) override {}
    void unitNotice(const std::string& port, const Notice& notice) override {
        notices[port].push_back(notice.kind);
        add("notice " + port);
    }
    void unitCameBack(const std::string& port, const QString&) override { add("back " + port); }
    void unitResult(const UnitResult& result) override {
        results[result.port].push_back(result);
        add("result " + result.port);
    }
    void runProblem(const RunProblem&) override { add("run problem"); }

private:
    void add(const std::string& event) {
        events << QString::fromStdString(event);
        if (onEvent)
            onEvent(events.back());
    }
};

std::unique_ptr<sim::SimBackend> backendFor(const char* option, int speed = kSpeed) {
    const sim::Scenario scenario = *sim::parseScenario(option);
    return std::make_unique<sim::SimBackend>(scenario, sim::scaled(sim::SimTiming{}, speed));
}

void giveImageVersion(sim::SimBackend& backend, int unit,
                      std::span<const std::uint8_t, kFwSize> image) {
    backend.withModel(unit, [&](sim::ControllerModel& m) {
        m.flash()[kVersionOffset] = image[kVersionOffset];
        m.flash()[kVersionOffset + 1] = image[kVersionOffset + 1];
    });
}

// Outputs that reached controller `unit` in loader mode.
int loaderOutputs(const sim::SimBackend& backend, int unit) {
    int count = 0;
    for (const sim::Exchange& e : backend.exchanges(unit))
        count += e.kind == sim::Exchange::Kind::Output && e.vendorId == config::kLoaderVid;
    return count;
}

} // namespace

class TestGang : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyUnitEndsOnceBeforeTheRun_data();
    void everyUnitEndsOnceBeforeTheRun();
    void keepBlockFromTheJournalIsReported_data();
    void keepBlockFromTheJournalIsReported();
    void destroyedMidUpdateStopsItsWorker();
    void lockedPortIsLeftAlone();
    void pruneSparesALockedPort();
    void portWhoseControllerLeftTakesTheNext();

private:
    std::map<std::string, std::vector<UnitResult>> runAll(const char* scenario,
                                                          sim::SimBackend** simOut = nullptr);

    std::array<std::uint8_t, kFwSize> image_{};
    QString version_;
};

void TestGang::initTestCase() {
    version_ = prepareImage(image_, true).version;
}

void TestGang::everyUnitEndsOnceBeforeTheRun_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("firstUpToDate");
    QTest::addColumn<QList<int>>("outcomes"); // of ports 0-1, 0-2, 0-3

    const int ok = int(Outcome::Ok);
    const int upToDate = int(Outcome::UpToDate);
    const int noAccess = int(Outcome::NoAccess);
    QTest::newRow("first up to date") << "normal,count=3" << true << QList{upToDate, ok, ok};
    QTest::newRow("none can be opened")
        << "no-access,count=3" << false << QList{noAccess, noAccess, noAccess};
    QTest::newRow("one cannot be opened")
        << "no-access,count=3,unit=1" << false << QList{noAccess, ok, ok};
}

// Units that end inside their own start (up to date, no access) and units
// that go through their loader, side by side.
void TestGang::everyUnitEndsOnceBeforeTheRun() {
    QFETCH(QString, scenario);
    QFETCH(bool, firstUpToDate);
    QFETCH(QList<int>, outcomes);

    auto backend = backendFor(qPrintable(scenario));
    if (firstUpToDate)
        giveImageVersion(*backend, 0, image_);
    sim::SimBackend* sim = backend.get();
    devicelink::HidDeviceList hid(std::move(backend));
    Recorder recorder;
    GangSettings settings;
    settings.all = true;
    settings.speed = kSpeed;
    Gang gang(hid, recorder, image_, version_, settings);
    gang.start();
    std::optional<RunEnd> ended;
    int runningAtEnd = -1;
    QEventLoop loop;
    gang.finished = [&](RunEnd how) {
        ended = how;
        runningAtEnd = gang.running();
        recorder.events << "finished";
        loop.quit();
    };
    QTimer::singleShot(120000, &loop, &QEventLoop::quit); // a wide margin
    loop.exec();

    QCOMPARE(ended, std::optional(RunEnd::Done));
    QCOMPARE(runningAtEnd, 0);
    QCOMPARE(recorder.events.back(), QString("finished"));
    for (int i = 0; i < 3; ++i) {
        const std::string port = "0-" + std::to_string(i + 1);
        const auto& results = recorder.results[port];
        QVERIFY2(results.size() == 1, qPrintable(recorder.events.join('\n')));
        QCOMPARE(int(results.front().outcome), outcomes[i]);
        // The serial number the controller lists, whether or not it could be opened.
        QCOMPARE(results.front().serial, QString::fromStdString(sim::serialNumber(i + 1)));
        QCOMPARE(recorder.events.count(QString::fromStdString("plugged " + port)), 1);
        // None is left in its loader.
        QCOMPARE(sim->mode(i), sim::Mode::Normal);
    }
}

void TestGang::keepBlockFromTheJournalIsReported_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("unit"); // the one left erased, with its entry
    QTest::addColumn<qint64>("age");

    QTest::newRow("one controller") << "loader" << 0 << qint64(0);
    using namespace std::chrono_literals;
    // Units started before it must not prune its entry: it is all that
    // holds its bytes, however long it sat in its loader.
    const auto longerThanKept =
        std::chrono::duration_cast<std::chrono::seconds>(timing::kJournalMaxAge + 24h).count();
    QTest::newRow("last of three, entry older than entries are kept")
        << "loader,count=3" << 2 << qint64(longerThanKept);
}

void TestGang::keepBlockFromTheJournalIsReported() {
    QFETCH(QString, scenario);
    QFETCH(int, unit);
    QFETCH(qint64, age);
    const testing::ScopedStateHome home;
    QVERIFY(home.isValid());
    const std::string port = "0-" + std::to_string(unit + 1);
    JournalEntry entry;
    entry.port = port;
    entry.vendorId = config::kLoaderVid;
    entry.productId = sim::kLoaderProductId;
    entry.savedAt = QDateTime::currentSecsSinceEpoch() - age;
    for (std::size_t i = 0; i < entry.bytes.size(); ++i)
        entry.bytes[i] = static_cast<std::uint8_t>(0x40 + i);
    std::string error;
    QVERIFY2(KeepBlockJournal().save(entry, error), error.c_str());

    auto backend = backendFor(qPrintable(scenario));
    // What an update that died after its erase leaves.
    backend->withModel(unit, [](sim::ControllerModel& m) {
        std::fill_n(m.flash().begin() + kKeepBlock, kBlockSize, std::uint8_t{0xFF});
    });
    sim::SimBackend* sim = backend.get();
    devicelink::HidDeviceList hid(std::move(backend));
    Recorder recorder;
    GangSettings settings;
    settings.all = true;
    settings.speed = kSpeed;
    Gang gang(hid, recorder, image_, version_, settings);
    gang.start();
    QEventLoop loop;
    gang.finished = [&](RunEnd) {
        loop.quit();
    };
    QTimer::singleShot(120000, &loop, &QEventLoop::quit); // a wide margin
    loop.exec();

    const auto& results = recorder.results[port];
    QCOMPARE(results.size(), std::size_t{1});
    QCOMPARE(results.front().outcome, Outcome::Ok);
    QVERIFY(results.front().keepBlockRestored);
    QVERIFY(std::ranges::count(recorder.notices[port], Notice::Kind::KeepBlockRestored) == 1);
    sim->withModel(unit, [&](sim::ControllerModel& m) {
        QVERIFY(std::equal(entry.bytes.begin(), entry.bytes.end(), m.flash().begin() + kKeepBlock));
    });
}

// At the loader's own pacing, taken down as the write begins: the worker
// stops at its next wait, long before the 224 data reports are out.
void TestGang::destroyedMidUpdateStopsItsWorker() {
    auto backend = backendFor("loader", 1);
    sim::SimBackend* sim = backend.get();
    devicelink::HidDeviceList hid(std::move(backend));
    Recorder recorder;
    {
        GangSettings settings;
        Gang gang(hid, recorder, image_, version_, settings);
        gang.start();
        QEventLoop loop;
        recorder.onEvent = [&](const QString& event) {
            if (event == "phase 0-1 write")
                loop.quit();
        };
        QTimer::singleShot(120000, &loop, &QEventLoop::quit); // a wide margin
        loop.exec();
        recorder.onEvent = nullptr;
        QVERIFY(gang.busy());
        QCOMPARE(gang.running(), 1);
    }
    // keep-block READ, ERASE, WRITE, 224 data, 224 verify READs and RESET.
    const int wholeUpdate = 1 + 1 + 1 + int(kProgBlocks) * 2 + 1;
    QVERIFY2(loaderOutputs(*sim, 0) < wholeUpdate / 2,
             qPrintable(QString::number(loaderOutputs(*sim, 0))));
    QVERIFY(recorder.results.empty());
}

std::map<std::string, std::vector<UnitResult>> TestGang::runAll(const char* scenario,
                                                                sim::SimBackend** simOut) {
    auto backend = backendFor(scenario);
    if (simOut)
        *simOut = backend.get();
    devicelink::HidDeviceList hid(std::move(backend));
    Recorder recorder;
    GangSettings settings;
    settings.all = true;
    settings.speed = kSpeed;
    Gang gang(hid, recorder, image_, version_, settings);
    gang.start();
    QEventLoop loop;
    gang.finished = [&](RunEnd) {
        loop.quit();
    };
    QTimer::singleShot(120000, &loop, &QEventLoop::quit); // a wide margin
    loop.exec();
    if (simOut)
        *simOut = nullptr; // gone with the device list
    return recorder.results;
}

// Another program holds 0-1's lock (an open file description's lock conflicts
// within one process too, so this test's own stands for it): that controller
// is not even opened, and says who holds it; the other is updated.
void TestGang::lockedPortIsLeftAlone() {
    const testing::ScopedStateHome home;
    core::PortLockAttempt other = core::takePortLock("0-1", "other-updater");
    QCOMPARE(other.state, core::PortLockState::Taken);

    auto results = runAll("normal,count=2");
    QCOMPARE(results["0-1"].size(), std::size_t{1});
    const UnitResult& busy = results["0-1"].front();
    QCOMPARE(busy.outcome, Outcome::Busy);
    QCOMPARE(busy.heldBy.program, std::string("other-updater"));
    QCOMPARE(busy.heldBy.pid, static_cast<long>(::getpid()));
    QCOMPARE(results["0-2"].size(), std::size_t{1});
    QCOMPARE(results["0-2"].front().outcome, Outcome::Ok);
    // Every lock the run took is let go with its unit's result.
    QVERIFY(!core::portLockHolder("0-2"));
    other.lock.release();
    QVERIFY(!core::portLockHolder("0-1"));
}

// Old entries of ports whose lock another program holds are its business: the
// gang's prune sets aside only the others.
void TestGang::pruneSparesALockedPort() {
    const testing::ScopedStateHome home;
    QVERIFY(home.isValid());
    using namespace std::chrono_literals;
    const auto old =
        std::chrono::duration_cast<std::chrono::seconds>(timing::kJournalMaxAge + 24h).count();
    for (const char* port : {"9-1", "9-2"}) {
        JournalEntry entry;
        entry.port = port;
        entry.vendorId = config::kLoaderVid;
        entry.productId = sim::kLoaderProductId;
        entry.savedAt = QDateTime::currentSecsSinceEpoch() - old;
        std::string error;
        QVERIFY2(KeepBlockJournal().save(entry, error), error.c_str());
        const QString path = home.journalDir() + "/keep-block-" + QString(port);
        QFile file(path);
        QVERIFY(file.exists());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-old),
                                 QFileDevice::FileModificationTime));
    }
    core::PortLockAttempt other = core::takePortLock("9-1", "other-updater");
    QCOMPARE(other.state, core::PortLockState::Taken);

    auto results = runAll("loader");
    QCOMPARE(results["0-1"].front().outcome, Outcome::Ok);
    QVERIFY(KeepBlockJournal().find("9-1"));
    QVERIFY(!KeepBlockJournal().find("9-2"));
}

// A controller that cannot be opened is taken away while its claim is still
// being retried: the one plugged in next on that port is updated, not left
// alone as if it were the same controller waiting to be unplugged.
void TestGang::portWhoseControllerLeftTakesTheNext() {
    // A line whose first controller refuses to be opened and whose second
    // has no fault.
    sim::Scenario line = *sim::parseScenario("line,count=1,faults=50");
    const auto suits = [&line] {
        return sim::lineUnit(line, 0, 0).refusesOpen &&
               sim::lineUnit(line, 0, 1).fault == sim::Fault::None &&
               !sim::lineUnit(line, 0, 1).refusesOpen;
    };
    while (!suits())
        ++line.seed;
    // The operator takes the refused one away before the claim's last try:
    // the gang's retries at half the line's speed.
    line.speed = kSpeed;
    auto backend = std::make_unique<sim::SimBackend>(line, sim::scaled(sim::SimTiming{}, kSpeed));
    devicelink::HidDeviceList hid(std::move(backend));
    Recorder recorder;
    GangSettings settings;
    settings.all = true;
    settings.loop = true;
    settings.speed = kSpeed / 2;
    Gang gang(hid, recorder, image_, version_, settings);
    QEventLoop loop;
    recorder.onEvent = [&](const QString& event) {
        if (event == "result 0-1" && recorder.results["0-1"].size() == 2)
            loop.quit();
    };
    gang.start();
    QTimer::singleShot(120000, &loop, &QEventLoop::quit); // a wide margin
    loop.exec();
    recorder.onEvent = nullptr;

    const auto& results = recorder.results["0-1"];
    QCOMPARE(results.size(), std::size_t{2});
    QCOMPARE(results[0].outcome, Outcome::NoAccess);
    QCOMPARE(results[0].serial, QString::fromStdString(sim::serialNumber(1)));
    // The second controller of the line, not a later one.
    QCOMPARE(results[1].serial, QString::fromStdString(sim::serialNumber(2)));
}

QTEST_GUILESS_MAIN(TestGang)
#include "tst_gang.moc"
