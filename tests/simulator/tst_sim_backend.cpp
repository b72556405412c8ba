// The simulator through the backend interface the device layer uses: listing,
// opening, blocking reads with real waiting, restarts and plug changes with
// their notices.
#include "core/firmware_layout.h"
#include "quelmar_config.h"
#include "simulator/sim_backend.h"
#include "support/fast_sim_timing.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <array>
#include <thread>

using namespace quelmar;
using namespace quelmar::sim;
using namespace std::chrono_literals;
using devicelink::DeviceConnection;
using devicelink::DeviceInfo;
using devicelink::HidBackend;
using devicelink::ReadStatus;
using quelmar::testing::fastSimTiming;

// Runs SimBackend the way the device layer does: enumerate lists the controllers, open gives a
// connection for one listed entry, and strings, writes and blocking reads go through that
// connection. Restarts and plug changes end a connection for good; the controller comes back under
// a new path and has to be listed and opened again. The change can be seen in the listing before
// its notice is counted, so tests poll for notices with QTRY macros, which keep the event loop
// running. Short timings from fastSimTiming keep the real waiting small, and withModel gives a
// look at the model behind the connection.
Q_DECLARE_METATYPE(quelmar::sim::Mode)
Q_DECLARE_METATYPE(quelmar::sim::Fault)

namespace {

// An upper limit for polling and not a delay: the QTRY macros go on as soon as the condition
// holds. It is long so that a slow machine does not fail.
constexpr int kWaitMs = 10000;
// For reads that must end with data or a lost device. Where a time-out is the expected result, the
// tests pass a much shorter limit, since that one is waited out in full.
constexpr auto kLongRead = 10s;
using Buffer = std::array<std::uint8_t, kReportLen>;

Scenario scenario(const char* name) {
    const auto parsed = parseScenario(name);
    Q_ASSERT(parsed);
    return *parsed;
}

// Takes the address as one number and splits it, high byte first: command(1, 0x063D) puts 0x06 and
// 0x3D in bytes 5 and 6.
Buffer command(std::uint8_t code, std::size_t address = 0, std::uint8_t p7 = 0x00,
               std::uint8_t p8 = 0x40) {
    return {0x00, 0x33, 0xCC, 0x55, code, std::uint8_t(address >> 8), std::uint8_t(address),
            p7,   p8};
}
Buffer readAt(std::size_t address) {
    return command(3, address);
}

// Meant for scenarios with one controller: with none or several in the listing it returns null, so
// callers check the pointer before use. It lists afresh on each call, which is needed after a
// restart because the old path no longer opens.
std::unique_ptr<DeviceConnection> openListed(SimBackend& backend) {
    const auto listed = backend.enumerate();
    if (listed.size() != 1)
        return nullptr;
    std::string error;
    return backend.open(listed[0], error);
}

Flash snapshot(SimBackend& backend) {
    Flash flash{};
    // The flash is copied inside the callback, so the caller gets a fixed state that later writes
    // or erases do not change.
    backend.withModel([&](ControllerModel& model) { flash = model.flash(); });
    return flash;
}

} // namespace

class TestSimBackend : public QObject {
    Q_OBJECT
private slots:
    void parseScenarios_data();
    void parseScenarios();
    void enumerateEachScenario_data();
    void enumerateEachScenario();
    void openOnlyTheListedIdentity();
    void readyReportsArriveByWaiting();
    void loaderSendsNothingUnasked();
    void readReplyIsTheNextInput();
    void restartAsLoaderOnRequest();
    void stuckIgnoresTheRequest();
    void blockedReadEndsWhenUnplugged();
    void plugAndUnplugWithNotices();
    void unplugCancelsPendingRestart();
    void fullUpdateThroughConnection();
    void unplugWriteVanishesAndStaysAway();
    void silentLoaderLetsReadsTimeOut();
    void scenarioOptions_data();
    void scenarioOptions();
    void severalControllersEachOnItsPort();
    void latePlugsComeOneAfterAnother();
    void noReturnStaysAwayAfterReset();
    void noAccessListsButRefusesToOpen();
};

void TestSimBackend::parseScenarios_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Fault>("fault");
    QTest::newRow("absent") << "absent" << true << Mode::Absent << Fault::None;
    QTest::newRow("normal") << "normal" << true << Mode::Normal << Fault::None;
    QTest::newRow("loader") << "loader" << true << Mode::Loader << Fault::None;
    QTest::newRow("no-echo") << "no-echo" << true << Mode::Normal << Fault::NoEcho;
    QTest::newRow("bad-verify") << "bad-verify" << true << Mode::Normal << Fault::BadVerify;
    // Most fault scenarios start in normal mode, so the host has to bring up the loader first.
    // Tests that need the fault in the loader at once build the Scenario by hand or plug it in
    // that mode.
    QTest::newRow("unplug-write") << "unplug-write" << true << Mode::Normal << Fault::UnplugWrite;
    QTest::newRow("silent") << "silent" << true << Mode::Normal << Fault::Silent;
    QTest::newRow("stuck") << "stuck" << true << Mode::Normal << Fault::Stuck;
    QTest::newRow("late") << "late" << true << Mode::Absent << Fault::None;
    QTest::newRow("no-return") << "no-return" << true << Mode::Normal << Fault::NoReturn;
    QTest::newRow("erased") << "erased" << true << Mode::Loader << Fault::Erased;
    // The fault is None because the refusal comes from opening the device, not from the way the
    // controller answers.
    QTest::newRow("no-access") << "no-access" << true << Mode::Normal << Fault::None;
    QTest::newRow("empty") << "" << false << Mode::Absent << Fault::None;
    QTest::newRow("case matters") << "Normal" << false << Mode::Absent << Fault::None;
    QTest::newRow("unknown") << "flaky" << false << Mode::Absent << Fault::None;
}

void TestSimBackend::parseScenarios() {
    QFETCH(QString, name);
    QFETCH(bool, known);
    const auto parsed = parseScenario(name.toStdString());
    QCOMPARE(parsed.has_value(), known);
    // For an unknown name there is no scenario to look at; the mode and fault in those rows are
    // fillers.
    if (!known)
        return;
    QTEST(parsed->initialMode, "mode");
    QTEST(parsed->fault, "fault");
    const auto names = scenarioNames();
    // The reverse direction of the check: a name that parses must also be in the list shown to
    // users.
    QVERIFY(std::find(names.begin(), names.end(), name.toStdString()) != names.end());
}

void TestSimBackend::enumerateEachScenario_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("vendorId");
    QTest::addColumn<int>("productId");
    const int normalVid = int(config::kDefaultNormalVid);
    QTest::newRow("absent") << "absent" << 0 << 0 << 0;
    QTest::newRow("normal") << "normal" << 1 << normalVid << int(kNormalProductId);
    QTest::newRow("loader") << "loader" << 1 << int(config::kLoaderVid) << int(kLoaderProductId);
    QTest::newRow("stuck") << "stuck" << 1 << normalVid << int(kNormalProductId);
}

void TestSimBackend::enumerateEachScenario() {
    QFETCH(QString, name);
    QFETCH(int, count);
    SimBackend backend(scenario(name.toUtf8().constData()), fastSimTiming());
    QSignalSpy notices(&backend, &HidBackend::deviceNotice);
    const auto listed = backend.enumerate();
    QCOMPARE(int(listed.size()), count);
    if (count == 1) {
        QTEST(int(listed[0].vendorId), "vendorId");
        QTEST(int(listed[0].productId), "productId");
        QVERIFY(QString::fromStdString(listed[0].path).startsWith("sim:"));
        QVERIFY(backend.enumerate() == listed); // stable while nothing changes
    }
    // Present from the start: the system's first rescan finds it unasked.
    QCOMPARE(notices.count(), 0);
}

void TestSimBackend::openOnlyTheListedIdentity() {
    SimBackend backend(scenario("normal"), fastSimTiming());
    const DeviceInfo listed = backend.enumerate().at(0);
    std::string error;
    QVERIFY(backend.open(listed, error) != nullptr);

    // Vendor and product id stay right and just the path is changed, so the refusal shows that
    // open goes by the path and not by the ids alone.
    DeviceInfo stale = listed;
    stale.path = "sim:normal:999";
    QVERIFY(backend.open(stale, error) == nullptr);
    QVERIFY(!error.empty());
}

void TestSimBackend::readyReportsArriveByWaiting() {
    SimBackend backend(scenario("normal"), fastSimTiming());
    auto connection = openListed(backend);
    QVERIFY(connection);
    // There is no sleep in the loop. Each read blocks until the next ready report is due, and a
    // full-length report must come back.
    for (int i = 0; i < 3; ++i) {
        Buffer report{};
        const auto result = connection->read(report, kLongRead);
        QCOMPARE(result.status, ReadStatus::Data);
        QCOMPARE(result.size, kReportLen);
        QCOMPARE(report[0], std::uint8_t{0x00});
        QCOMPARE(report[2], std::uint8_t{3});
    }
}

void TestSimBackend::loaderSendsNothingUnasked() {
    SimBackend backend(scenario("loader"), fastSimTiming());
    auto connection = openListed(backend);
    QVERIFY(connection);
    Buffer report{};
    QCOMPARE(connection->read(report, 100ms).status, ReadStatus::TimedOut);
}

void TestSimBackend::readReplyIsTheNextInput() {
    SimTiming timing = fastSimTiming();
    timing.readyAfter = 0ms;
    // A ready report is due every millisecond, so one is almost certainly due around the WRITE of
    // the READ command. The reply must still come first, because a host takes the next input as
    // its answer.
    timing.readyPeriod = 1ms;
    SimBackend backend(scenario("normal"), timing);
    auto connection = openListed(backend);
    QVERIFY(connection);
    const Flash flash = snapshot(backend);

    QVERIFY(connection->write(readAt(0x3DC0)));
    Buffer reply{};
    QCOMPARE(connection->read(reply, kLongRead).status, ReadStatus::Data);
    QVERIFY(std::equal(reply.begin() + 1, reply.end(), flash.begin() + 0x3DC0));
    // The ready reports go on afterwards.
    Buffer next{};
    QCOMPARE(connection->read(next, kLongRead).status, ReadStatus::Data);
    QCOMPARE(next[2], std::uint8_t{3});
}

void TestSimBackend::restartAsLoaderOnRequest() {
    SimBackend backend(scenario("normal"), fastSimTiming());
    QSignalSpy notices(&backend, &HidBackend::deviceNotice);
    const DeviceInfo before = backend.enumerate().at(0);
    auto normal = openListed(backend);
    QVERIFY(normal);

    QCOMPARE(QString::fromStdString(normal->indexedString(200)), QString("QUELMAR FW 205"));
    // Asking for string 0xFE is what triggers the restart; string 200 before it must leave the
    // controller in place. The text is still returned, although the device is gone right after.
    QVERIFY(!normal->indexedString(0xFE).empty());

    // Gone at once, not after a read time limit.
    Buffer report{};
    QCOMPARE(normal->read(report, kLongRead).status, ReadStatus::Gone);
    QVERIFY(!normal->write(readAt(0x0600)));
    QVERIFY(!normal->lastError().empty());
    // Between leaving and coming back there is a gap in which nothing is listed. Host code must
    // not take it for a lost controller.
    QVERIFY(backend.enumerate().empty());

    QTRY_COMPARE_WITH_TIMEOUT(backend.enumerate().size(), std::size_t{1}, kWaitMs);
    const DeviceInfo after = backend.enumerate().at(0);
    QCOMPARE(after.vendorId, config::kLoaderVid);
    QVERIFY(after.path != before.path);
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 2, kWaitMs); // vanished, appeared

    // The old connection stays dead with the controller back.
    QCOMPARE(normal->read(report, 0ms).status, ReadStatus::Gone);
    auto loader = openListed(backend);
    QVERIFY(loader);
    QVERIFY(loader->write(readAt(0x3A00)));
    QCOMPARE(loader->read(report, kLongRead).status, ReadStatus::Data);

    const auto exchanges = backend.exchanges();
    // Two strings and one READ were carried out. Each entry keeps the vendor id at the time of the
    // exchange, so string 0xFE is logged under the normal id although it made the controller
    // leave.
    QCOMPARE(exchanges.size(), std::size_t{3});
    const std::uint16_t normalVid = std::uint16_t(config::kDefaultNormalVid);
    QCOMPARE(exchanges[0].kind, Exchange::Kind::String);
    QCOMPARE(exchanges[0].index, std::uint8_t{200});
    QCOMPARE(exchanges[1].index, std::uint8_t{0xFE});
    QCOMPARE(exchanges[1].vendorId, normalVid);
    // The refused write never reached the controller.
    QCOMPARE(exchanges[2].kind, Exchange::Kind::Output);
    QCOMPARE(exchanges[2].vendorId, config::kLoaderVid);
    QVERIFY(
        std::equal(exchanges[2].bytes.begin(), exchanges[2].bytes.end(), readAt(0x3A00).begin()));
    backend.clearExchanges();
    QVERIFY(backend.exchanges().empty());
}

void TestSimBackend::stuckIgnoresTheRequest() {
    SimBackend backend(scenario("stuck"), fastSimTiming());
    QSignalSpy notices(&backend, &HidBackend::deviceNotice);
    const DeviceInfo before = backend.enumerate().at(0);
    auto connection = openListed(backend);
    QVERIFY(connection);
    QVERIFY(!connection->indexedString(0xFE).empty());

    Buffer report{};
    // A ready report still arrives on the same connection, and the path is unchanged below: the
    // controller did not even leave for a moment.
    QCOMPARE(connection->read(report, kLongRead).status, ReadStatus::Data);
    QVERIFY(backend.enumerate() == std::vector{before});
    QCOMPARE(notices.count(), 0);
}

void TestSimBackend::blockedReadEndsWhenUnplugged() {
    SimBackend backend(scenario("loader"), fastSimTiming());
    auto connection = openListed(backend);
    QVERIFY(connection);
    // Starts as Data, so the test fails if the thread does not set it. The main thread reads it
    // after join, which makes the access free of a race.
    ReadStatus status = ReadStatus::Data;
    std::thread reader([&] {
        Buffer report{};
        status = connection->read(report, 60s).status;
    });
    // The unplug may come before the read starts or while it is blocked. Both orders must end in
    // Gone, so no synchronisation with the thread is needed.
    backend.unplug();
    reader.join(); // long before the minute is over
    QCOMPARE(status, ReadStatus::Gone);
}

void TestSimBackend::plugAndUnplugWithNotices() {
    SimBackend backend(scenario("absent"), fastSimTiming());
    QSignalSpy notices(&backend, &HidBackend::deviceNotice);
    QVERIFY(backend.enumerate().empty());

    backend.plug(Mode::Normal);
    const auto first = backend.enumerate();
    QCOMPARE(first.size(), std::size_t{1});
    QCOMPARE(backend.mode(), Mode::Normal);
    // plug has already changed the listing by the time it returns, while the notice may follow
    // later; that is why the listing is checked directly and the notice by polling.
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, kWaitMs);
    auto connection = openListed(backend);
    QVERIFY(connection);

    backend.unplug();
    QVERIFY(backend.enumerate().empty());
    Buffer report{};
    QCOMPARE(connection->read(report, kLongRead).status, ReadStatus::Gone);
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 2, kWaitMs);

    // Re-plugged in the same mode: a new identity all the same.
    backend.plug(Mode::Normal);
    const auto second = backend.enumerate();
    QCOMPARE(second.size(), std::size_t{1});
    QVERIFY(second[0].path != first[0].path);
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 3, kWaitMs);

    // Plugged while present: it goes and comes back in the new mode.
    backend.plug(Mode::Loader);
    QCOMPARE(backend.enumerate().at(0).vendorId, config::kLoaderVid);
    // Two more notices, from 3 to 5: one for the controller going and one for it coming back,
    // though the caller made a single plug call.
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 5, kWaitMs);
}

void TestSimBackend::unplugCancelsPendingRestart() {
    // The unplug must come before the restart even on a slow machine: the
    // restart waits far longer than the notice of the vanishing.
    SimTiming timing = fastSimTiming();
    timing.restartDelay = 1000ms;
    SimBackend backend(scenario("normal"), timing);
    QSignalSpy notices(&backend, &HidBackend::deviceNotice);
    auto connection = openListed(backend);
    QVERIFY(connection);
    connection->indexedString(0xFE);
    // The notice of the vanishing proves that the restart is under way before the unplug, so there
    // is something to cancel.
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, kWaitMs);
    backend.unplug();
    // Twice the restart delay, 2000 ms here, so a restart that was not cancelled would have
    // happened by now.
    QTest::qWait(int(timing.restartDelay.count()) * 2);
    QVERIFY(backend.enumerate().empty());
}

void TestSimBackend::fullUpdateThroughConnection() {
    SimBackend backend(scenario("loader"), fastSimTiming());
    QSignalSpy notices(&backend, &HidBackend::deviceNotice);
    auto loader = openListed(backend);
    QVERIFY(loader);
    const Flash factory = snapshot(backend);

    // New firmware 3.10, carrying the device's own block.
    Flash image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = std::uint8_t(i * 13 + 7);
    image[kVersionOffset] = 0x03;
    image[kVersionOffset + 1] = 0x10;

    Buffer in{};
    QVERIFY(loader->write(readAt(kKeepBlock)));
    QCOMPARE(loader->read(in, kLongRead).status, ReadStatus::Data);
    // The block must be read before the erase below, which wipes it with the rest of the range.
    // The copy in the image is then the last one the host can write back.
    std::copy(in.begin() + 1, in.end(), image.begin() + kKeepBlock);

    QVERIFY(loader->write(command(1, 0x063D)));
    QVERIFY(loader->write(command(2, kProgStart, 0x37, 0xFF)));
    // The echo must be taken before the data goes out. Left in the queue, it would be read later
    // as the reply to the first READ of the verify loop.
    QCOMPARE(loader->read(in, kLongRead).status, ReadStatus::Data);
    QCOMPARE(in[4], std::uint8_t{2}); // the echo
    for (std::size_t at = kProgStart; at < kProgEnd; at += kBlockSize) {
        Buffer data{};
        std::copy_n(image.begin() + at, kBlockSize, data.begin() + 1);
        // Data reports get no reply, so the loop writes without reading. Their order decides the
        // address, and all of the blocks must be sent before the loader takes commands again.
        QVERIFY(loader->write(data));
    }
    for (std::size_t at = kProgStart; at < kProgEnd; at += kBlockSize) {
        QVERIFY(loader->write(readAt(at)));
        QCOMPARE(loader->read(in, kLongRead).status, ReadStatus::Data);
        QVERIFY(std::equal(in.begin() + 1, in.end(), image.begin() + at));
    }
    QVERIFY(loader->write(command(4, kProgEnd)));
    // RESET has no answer of its own; the host learns that it worked from the connection being
    // gone.
    QCOMPARE(loader->read(in, kLongRead).status, ReadStatus::Gone);

    QTRY_COMPARE_WITH_TIMEOUT(backend.enumerate().size(), std::size_t{1}, kWaitMs);
    QCOMPARE(int(backend.enumerate().at(0).vendorId), int(config::kDefaultNormalVid));
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 2, kWaitMs);
    auto normal = openListed(backend);
    QVERIFY(normal);
    // The text comes from the bytes 0x03 and 0x10 just written, so it shows that the restarted
    // controller runs on the new flash.
    QCOMPARE(QString::fromStdString(normal->indexedString(200)), QString("QUELMAR FW 310"));
    const Flash after = snapshot(backend);
    QVERIFY(std::equal(after.begin() + kKeepBlock, after.begin() + kKeepBlock + kBlockSize,
                       factory.begin() + kKeepBlock));
}

void TestSimBackend::unplugWriteVanishesAndStaysAway() {
    // Built by hand because the named scenario starts in normal mode, and this test needs the
    // loader from the start.
    SimBackend backend(Scenario{Mode::Loader, Fault::UnplugWrite}, fastSimTiming());
    QSignalSpy notices(&backend, &HidBackend::deviceNotice);
    auto loader = openListed(backend);
    QVERIFY(loader);
    QVERIFY(loader->write(command(1, 0x063D)));
    QVERIFY(loader->write(command(2, kProgStart, 0x37, 0xFF)));
    int accepted = 0;
    for (std::size_t block = 0; block < kProgBlocks; ++block) {
        // The report that makes the controller vanish is still accepted and the following one is
        // refused. The count therefore equals kDataReportsBeforeVanish exactly.
        if (!loader->write(Buffer{}))
            break;
        ++accepted;
    }
    QCOMPARE(accepted, kDataReportsBeforeVanish);
    QVERIFY(backend.enumerate().empty());
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, kWaitMs);
    // Five restart delays without a change show that this vanishing, unlike a RESET, starts no
    // restart. The notice count staying at 1 rules out a short return in between.
    QTest::qWait(int(backend.timing().restartDelay.count()) * 5);
    QVERIFY(backend.enumerate().empty());
    QCOMPARE(notices.count(), 1);
}

void TestSimBackend::silentLoaderLetsReadsTimeOut() {
    SimBackend backend(scenario("silent"), fastSimTiming());
    auto normal = openListed(backend);
    QVERIFY(normal);
    // The normal-mode firmware still answers READs; only the loader is silent.
    Buffer in{};
    QVERIFY(normal->write(readAt(0x0600)));
    QCOMPARE(normal->read(in, kLongRead).status, ReadStatus::Data);
    QVERIFY(std::equal(in.begin() + 1, in.end(), snapshot(backend).begin() + 0x0600));

    // The fault belongs to the scenario and stays in force over the change of mode, so the newly
    // plugged loader is the silent one.
    backend.plug(Mode::Loader);
    auto loader = openListed(backend);
    QVERIFY(loader);
    QVERIFY(loader->write(readAt(kKeepBlock)));
    QCOMPARE(loader->read(in, 200ms).status, ReadStatus::TimedOut);
}

void TestSimBackend::scenarioOptions_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("speed");
    QTest::newRow("plain") << "normal" << true << 1 << 0 << 1;
    QTest::newRow("count") << "normal,count=8" << true << 8 << 0 << 1;
    QTest::newRow("all options") << "unplug-write,count=4,unit=2,speed=10" << true << 4 << 2 << 10;
    QTest::newRow("unit beyond count") << "bad-verify,count=2,unit=3" << false << 0 << 0 << 0;
    QTest::newRow("count zero") << "normal,count=0" << false << 0 << 0 << 0;
    QTest::newRow("count too high") << "normal,count=33" << false << 0 << 0 << 0;
    QTest::newRow("not a number") << "normal,count=four" << false << 0 << 0 << 0;
    QTest::newRow("trailing comma") << "normal," << false << 0 << 0 << 0;
    QTest::newRow("unknown option") << "normal,colour=red" << false << 0 << 0 << 0;
    QTest::newRow("no value") << "normal,count" << false << 0 << 0 << 0;
    // Only the options a scenario plays are taken.
    QTest::newRow("line's gap elsewhere") << "normal,gap=10" << false << 0 << 0 << 0;
    QTest::newRow("line's faults elsewhere") << "unplug-write,faults=10" << false << 0 << 0 << 0;
    QTest::newRow("line's seed elsewhere") << "late,seed=1" << false << 0 << 0 << 0;
    QTest::newRow("unit without a fault") << "loader,count=2,unit=1" << false << 0 << 0 << 0;
    QTest::newRow("unit on the line") << "line,count=2,unit=1" << false << 0 << 0 << 0;
    QTest::newRow("absent takes none") << "absent,speed=2" << false << 0 << 0 << 0;
    QTest::newRow("the line's own")
        << "line,count=2,gap=0,faults=100,seed=3,speed=5" << true << 2 << 0 << 5;
    QTest::newRow("unit of no-access") << "no-access,count=3,unit=3" << true << 3 << 3 << 1;
}

void TestSimBackend::scenarioOptions() {
    QFETCH(QString, option);
    QFETCH(bool, known);
    const auto parsed = parseScenario(option.toStdString());
    QCOMPARE(parsed.has_value(), known);
    if (!known)
        return;
    QTEST(parsed->count, "count");
    QTEST(parsed->faultUnit, "unit");
    QTEST(parsed->speed, "speed");
}

// Each controller on its own port with its own keep block; a fault given to
// one unit leaves the others alone; plugging one leaves the others be.
void TestSimBackend::severalControllersEachOnItsPort() {
    SimBackend backend(scenario("bad-verify,count=3,unit=2"), fastSimTiming());
    QCOMPARE(backend.unitCount(), 3);
    const auto listed = backend.enumerate();
    QCOMPARE(listed.size(), std::size_t{3});
    // Ports are numbered from 1 and indexes from 0, so index 0 sits on port "0-1". The listing
    // must keep this order, as the checks below use one index for both listing and model.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(listed[i].port, "0-" + std::to_string(i + 1));
    QVERIFY(listed[0].path != listed[1].path && listed[1].path != listed[2].path);

    std::array<std::string, 3> serials;
    for (int i = 0; i < 3; ++i) {
        backend.withModel(i, [&](ControllerModel& m) {
            // The keep block begins with a serial number of 17 characters. The last digits go up
            // by one per unit, 429, 430, 431, which gives each controller its own identity.
            serials[i] =
                std::string(m.flash().begin() + kKeepBlock, m.flash().begin() + kKeepBlock + 17);
        });
    }
    QCOMPARE(serials[0], std::string("QD115-SN-00317429"));
    QCOMPARE(serials[1], std::string("QD115-SN-00317430"));
    QCOMPARE(serials[2], std::string("QD115-SN-00317431"));

    // The weak cell reads back wrong on unit 2 only.
    for (int i = 0; i < 3; ++i) {
        std::string error;
        auto connection = backend.open(listed[i], error);
        QVERIFY(connection);
        // Rounds the address down to the start of its 64-byte block. The cell is then at offset
        // kWeakCell % 64, plus 1 for the report number: address 130 would be in block 128, at
        // reply byte 3.
        const std::size_t block = kWeakCell - kWeakCell % 64;
        QVERIFY(connection->write(readAt(block)));
        Buffer reply{};
        QCOMPARE(connection->read(reply, kLongRead).status, ReadStatus::Data);
        std::uint8_t stored = 0;
        backend.withModel(i, [&](ControllerModel& m) { stored = m.flash()[kWeakCell]; });
        const bool flipped = reply[1 + kWeakCell % 64] != stored;
        // The scenario said unit=2, counted from 1, which is index 1 here. The stored byte is the
        // reference, so the check does not depend on the flash content.
        QCOMPARE(flipped, i == 1);
    }

    backend.plug(1, Mode::Loader);
    QCOMPARE(backend.mode(0), Mode::Normal);
    QCOMPARE(backend.mode(1), Mode::Loader);
    QCOMPARE(backend.mode(2), Mode::Normal);
    // Plugging with Mode::Absent takes the unit away. The other two stay listed, so the count goes
    // from 3 to 2.
    backend.plug(2, Mode::Absent);
    QCOMPARE(backend.enumerate().size(), std::size_t{2});
}

void TestSimBackend::latePlugsComeOneAfterAnother() {
    Scenario late = scenario("late,count=2");
    // Replaces the scenario's own delay with a short one. It still leaves time for the check just
    // below that nothing is plugged at the start.
    late.plugAfter = 50ms;
    SimBackend backend(late, fastSimTiming());
    QVERIFY(backend.enumerate().empty());
    QTRY_COMPARE_WITH_TIMEOUT(backend.enumerate().size(), std::size_t{1}, kWaitMs);
    QCOMPARE(backend.enumerate()[0].port, std::string("0-1"));
    QTRY_COMPARE_WITH_TIMEOUT(backend.enumerate().size(), std::size_t{2}, kWaitMs);
    QCOMPARE(backend.mode(1), Mode::Normal);
}

// RESET makes it leave the bus, and it does not come back.
void TestSimBackend::noReturnStaysAwayAfterReset() {
    SimBackend backend(scenario("no-return"), fastSimTiming());
    backend.plug(Mode::Loader);
    // The plug replaces a controller that is already there, in normal mode, so the test waits for
    // the loader before it opens a connection.
    QTRY_VERIFY_WITH_TIMEOUT(backend.mode() == Mode::Loader, kWaitMs);
    auto connection = openListed(backend);
    QVERIFY(connection);
    QVERIFY(connection->write(command(4, 0x3E00)));
    QCOMPARE(backend.mode(), Mode::Absent);
    // Ten restart delays are far longer than a normal return after RESET takes, so the mode still
    // being Absent means that no restart is pending.
    QTest::qWait(int(fastSimTiming().restartDelay.count()) * 10);
    QCOMPARE(backend.mode(), Mode::Absent);
}

void TestSimBackend::noAccessListsButRefusesToOpen() {
    SimBackend backend(scenario("no-access"), fastSimTiming());
    const auto listed = backend.enumerate();
    // The controller is listed like any other, so a host learns of the missing rights just when it
    // opens the device, from the error text.
    QCOMPARE(listed.size(), std::size_t{1});
    std::string error;
    QVERIFY(!backend.open(listed[0], error));
    QCOMPARE(error, std::string("Permission denied"));
}

// The event loop of a core application is needed by QTRY and qWait, but no display is.
QTEST_GUILESS_MAIN(TestSimBackend)
#include "tst_sim_backend.moc"
