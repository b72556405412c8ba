// The line scenario: controllers that keep coming, each with its own serial
// number and keep block, taken away once the host lets go of them, with a
// seeded mix of faults that plays the same for the same seed.
#include "core/firmware_layout.h"
#include "devicelink/trace.h"
#include "simulator/line_record.h"
#include "simulator/sim_backend.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace quelmar;
using namespace quelmar::sim;
using devicelink::DeviceConnection;

namespace {

constexpr int kWaitMs = 20000;

Scenario scenario(const char* text) {
    const auto parsed = parseScenario(text);
    Q_ASSERT(parsed);
    return *parsed;
}

// What a host learns of one controller that came to a port.
struct Seen {
    std::string serial; // USB string 3; empty when it could not be opened
    std::string keepBlockStart;
    Fault fault = Fault::None;
    bool refused = false;
    bool operator==(const Seen&) const = default;
};

// Plays a host that opens every controller it sees, reads its serial number
// and lets it go, until each port has had `perPort` controllers.
std::map<int, std::vector<Seen>> walkLine(const Scenario& line, int perPort) {
    SimBackend backend(line, scaled(SimTiming{}, line.speed));
    std::map<int, std::vector<Seen>> seen;
    std::set<std::string> handled;
    const auto allDone = [&] {
        for (int port = 0; port < line.count; ++port) {
            if (static_cast<int>(seen[port].size()) < perPort)
                return false;
        }
        return true;
    };
    QElapsedTimer clock;
    clock.start();
    while (!allDone() && clock.elapsed() < kWaitMs) {
        for (const auto& info : backend.enumerate()) {
            const int port = std::stoi(info.port.substr(2)) - 1;
            if (!handled.insert(info.path).second || static_cast<int>(seen[port].size()) >= perPort)
                continue;
            Seen unit;
            backend.withModel(port, [&](ControllerModel& model) {
                unit.fault = model.fault();
                unit.keepBlockStart = std::string(model.flash().begin() + kKeepBlock,
                                                  model.flash().begin() + kKeepBlock + 24);
            });
            std::string error;
            std::unique_ptr<DeviceConnection> connection = backend.open(info, error);
            unit.refused = !connection;
            if (connection)
                unit.serial = connection->indexedString(kSerialStringIndex);
            seen[port].push_back(unit);
            // The connection closes here: the host has let go.
        }
        QTest::qWait(1);
    }
    return seen;
}

} // namespace

class TestSimLine : public QObject {
    Q_OBJECT
private slots:
    void sameSeedSameUnits();
    void unitsAreNumberedPerPort();
    void faultMixFollowsTheShare();
    void lineOptions_data();
    void lineOptions();
    void takenAwayOnlyOnceLetGo();
    void droppedOffMidWriteIsReplaced();
    void recordInTheTrace();
    void delaysCountFromTheHostsAct();
    void recordLinesReadBack_data();
    void recordLinesReadBack();
};

// Two runs with the same seed meet the same controllers on each port, in the
// same order, with the same faults, whatever the timing; another seed gives
// other faults.
void TestSimLine::sameSeedSameUnits() {
    const Scenario line = scenario("line,count=3,speed=100,gap=50,faults=40,seed=7");
    const auto first = walkLine(line, 6);
    const auto second = walkLine(line, 6);
    QCOMPARE(first.size(), std::size_t{3});
    QVERIFY(first == second);

    std::set<std::string> serials;
    int faults = 0;
    for (const auto& [port, units] : first) {
        QCOMPARE(units.size(), std::size_t{6});
        for (const Seen& unit : units) {
            // The keep block starts with the serial number the controller tells.
            if (!unit.refused) {
                QVERIFY(serials.insert(unit.serial).second);
                QCOMPARE(unit.keepBlockStart.substr(0, unit.serial.size()), unit.serial);
            }
            faults += unit.fault != Fault::None || unit.refused;
        }
    }
    QVERIFY2(faults > 0, "a 40% share shows faults among 18 units");

    const auto other = walkLine(scenario("line,count=3,speed=100,gap=50,faults=40,seed=8"), 6);
    QVERIFY(!(other == first));
}

// The n-th controller of port p is the same one in every run: its number,
// and so its serial number, depends on nothing else.
void TestSimLine::unitsAreNumberedPerPort() {
    const Scenario line = scenario("line,count=4");
    std::set<int> numbers;
    for (int port = 0; port < 4; ++port) {
        for (int arrival = 0; arrival < 50; ++arrival)
            QVERIFY(numbers.insert(lineUnit(line, port, arrival).number).second);
    }
    QCOMPARE(lineUnit(line, 2, 0).number, 3);
    QCOMPARE(lineUnit(line, 2, 1).number, 7);
    QCOMPARE(serialNumber(7), std::string("QD115-SN-00317435"));
}

// Over many units the faults come in the asked share, each kind among them,
// and none at faults=0.
void TestSimLine::faultMixFollowsTheShare() {
    struct Case {
        const char* text;
        int minPercent;
        int maxPercent;
    };
    for (const Case& c :
         {Case{"line,count=16,seed=1", 3, 5}, Case{"line,count=16,faults=30", 27, 33},
          Case{"line,count=16,faults=0", 0, 0}}) {
        const Scenario line = scenario(c.text);
        std::map<int, int> kinds; // 0 bad verify, 1 unplug, 2 refused
        int faulty = 0;
        constexpr int kUnits = 16 * 1000;
        for (int i = 0; i < kUnits; ++i) {
            const LineUnit unit = lineUnit(line, i % 16, i / 16);
            if (unit.fault == Fault::BadVerify)
                ++kinds[0];
            else if (unit.fault == Fault::UnplugWrite)
                ++kinds[1];
            else if (unit.refusesOpen)
                ++kinds[2];
            else
                QCOMPARE(unit.fault, Fault::None);
            faulty += unit.fault != Fault::None || unit.refusesOpen;
        }
        QVERIFY2(faulty * 100 >= c.minPercent * kUnits && faulty * 100 <= c.maxPercent * kUnits,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(c.text).arg(faulty).arg(kUnits)));
        if (c.maxPercent > 0)
            QCOMPARE(kinds.size(), std::size_t{3});
    }
}

void TestSimLine::lineOptions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<int>("faults");
    QTest::addColumn<int>("seed");
    QTest::newRow("defaults") << "line" << true << int(kLineGap.count()) << kLineFaultPercent << 1;
    QTest::newRow("all given") << "line,count=16,speed=50,gap=0,faults=100,seed=2147483647" << true
                               << 0 << 100 << 2147483647;
    QTest::newRow("gap too long") << "line,gap=60001" << false << 0 << 0 << 0;
    QTest::newRow("share over 100") << "line,faults=101" << false << 0 << 0 << 0;
    QTest::newRow("negative seed") << "line,seed=-1" << false << 0 << 0 << 0;
}

void TestSimLine::lineOptions() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const auto parsed = parseScenario(text.toStdString());
    QCOMPARE(parsed.has_value(), valid);
    if (!valid)
        return;
    QVERIFY(parsed->line);
    QTEST(parsed->gapMs, "gapMs");
    QTEST(parsed->faultPercent, "faults");
    QTEST(parsed->seed, "seed");
}

// A controller stays while the host holds it, also for long; once let go it
// is taken away and the next one comes, with the next serial number.
void TestSimLine::takenAwayOnlyOnceLetGo() {
    SimBackend backend(scenario("line,speed=100,gap=100,faults=0"), scaled(SimTiming{}, 100));
    auto listed = backend.enumerate();
    QCOMPARE(listed.size(), std::size_t{1});
    std::string error;
    auto connection = backend.open(listed[0], error);
    QVERIFY(connection);
    QCOMPARE(connection->indexedString(kSerialStringIndex), serialNumber(1));
    QTest::qWait(200); // forty times the time it is taken away in
    QCOMPARE(backend.enumerate().size(), std::size_t{1});

    connection.reset();
    QTRY_COMPARE_WITH_TIMEOUT(backend.arrivals(0), 2, kWaitMs);
    listed = backend.enumerate();
    QCOMPARE(listed.size(), std::size_t{1});
    QVERIFY(listed[0].path != "sim:normal:1.1@0-1");
    connection = backend.open(listed[0], error);
    QVERIFY(connection);
    QCOMPARE(connection->indexedString(kSerialStringIndex), serialNumber(2));
}

// A controller that drops off in the middle of its write never comes back;
// the next one takes its place.
void TestSimLine::droppedOffMidWriteIsReplaced() {
    Scenario line = scenario("line,speed=100,gap=100,faults=100");
    int seed = 0;
    while (lineUnit(line, 0, 0).fault != Fault::UnplugWrite)
        line.seed = ++seed;
    SimBackend backend(line, scaled(SimTiming{}, 100));
    backend.plug(0, Mode::Loader); // as after its restart into the loader
    const auto listed = backend.enumerate();
    QCOMPARE(listed.size(), std::size_t{1});
    std::string error;
    auto connection = backend.open(listed[0], error);
    QVERIFY(connection);
    std::array<std::uint8_t, kReportLen> write{0x00, 0x33, 0xCC, 0x55, 2, 0x06, 0x00, 0x37, 0xFF};
    QVERIFY(connection->write(write));
    std::array<std::uint8_t, kReportLen> data{};
    for (int i = 0; i < kDataReportsBeforeVanish; ++i)
        QVERIFY(connection->write(data));
    QVERIFY(!connection->write(data)); // gone
    QTRY_COMPARE_WITH_TIMEOUT(backend.arrivals(0), 2, kWaitMs);
    QCOMPARE(backend.enumerate().size(), std::size_t{1});
}

// A controller's own delays run from what the host did, however long the
// simulator's thread took to get to it: a restart asked for and a controller
// let go while that thread was busy for longer than either delay show at
// once when it is free again.
void TestSimLine::delaysCountFromTheHostsAct() {
    SimBackend backend(scenario("line,count=2,gap=60000,faults=0"), SimTiming{});
    constexpr auto kBusy = std::chrono::milliseconds(1500); // restart 1000, take-away 500
    auto listed = backend.enumerate();
    QCOMPARE(listed.size(), std::size_t{2});
    std::string error;
    auto restarting = backend.open(listed[0], error);
    auto letGo = backend.open(listed[1], error);
    QVERIFY(restarting && letGo);
    (void)restarting->indexedString(kEnterLoaderStringIndex);
    letGo.reset();
    std::this_thread::sleep_for(kBusy);
    QTest::qWait(200); // well short of either delay
    listed = backend.enumerate();
    QCOMPARE(listed.size(), std::size_t{1});
    QCOMPARE(listed[0].port, SimBackend::portOf(0));
    QCOMPARE(backend.mode(0), Mode::Loader);
}

// The trace holds what the simulator gave each controller, in the order
// they came to each port, as the host found them.
void TestSimLine::recordInTheTrace() {
    const Scenario line = scenario("line,count=3,speed=100,gap=100,faults=50,seed=5");
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("trace")).toStdString();
    std::string error;
    QVERIFY2(devicelink::trace::open(path, error), error.c_str());
    const auto seen = walkLine(line, 4);
    devicelink::trace::close();

    QFile f(QString::fromStdString(path));
    QVERIFY(f.open(QIODevice::ReadOnly));
    std::map<int, std::vector<LineEvent>> arrivals;
    std::map<int, int> takenAway;
    while (!f.atEnd()) {
        const auto event = parseLineEvent(f.readLine().trimmed().toStdString());
        if (!event)
            continue;
        const int port = std::stoi(event->port.substr(2)) - 1;
        if (event->kind == LineEventKind::Arrive)
            arrivals[port].push_back(*event);
        else if (event->kind == LineEventKind::Away)
            ++takenAway[port];
    }
    int faults = 0;
    for (int port = 0; port < line.count; ++port) {
        QVERIFY(arrivals[port].size() >= seen.at(port).size());
        // Each one seen was let go or refused, then taken away.
        QVERIFY(takenAway[port] >= static_cast<int>(seen.at(port).size()) - 1);
        for (std::size_t i = 0; i < seen.at(port).size(); ++i) {
            const LineEvent& e = arrivals[port][i];
            const Seen& host = seen.at(port)[i];
            QCOMPARE(e.unit.number, lineUnit(line, port, static_cast<int>(i)).number);
            QCOMPARE(e.unit.fault, host.fault);
            QCOMPARE(e.unit.refusesOpen, host.refused);
            QCOMPARE(e.serial, serialNumber(e.unit.number));
            if (!host.refused)
                QCOMPARE(e.serial, host.serial);
            faults += e.unit.fault != Fault::None || e.unit.refusesOpen;
        }
    }
    QVERIFY(faults > 0); // the seed gives some, so the faults' words are read back too
}

void TestSimLine::recordLinesReadBack_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("read");
    QTest::newRow("arrival") << "12 SIM 3A51:D115@0-2 0-2 arrive 7 QD115-SN-00317435 bad-verify"
                             << true;
    QTest::newRow("refused") << "12 SIM 3A51:D115 0-2 arrive 7 QD115-SN-00317435 no-access" << true;
    QTest::newRow("away") << "40 SIM 3A51:D115@0-2 0-2 away" << true;
    QTest::newRow("unknown fault") << "12 SIM 3A51:D115 0-2 arrive 7 SN stuck" << false;
    QTest::newRow("no number") << "12 SIM 3A51:D115 0-2 arrive x SN none" << false;
    QTest::newRow("unknown event") << "40 SIM 3A51:D115 0-2 left" << false;
    QTest::newRow("away with more") << "40 SIM 3A51:D115 0-2 away 3" << false;
    QTest::newRow("host's line") << "40 CLAIM 3A51:D115@0-2" << false;
}

void TestSimLine::recordLinesReadBack() {
    QFETCH(QString, line);
    QFETCH(bool, read);
    QCOMPARE(parseLineEvent(line.toStdString()).has_value(), read);
}

QTEST_GUILESS_MAIN(TestSimLine)
#include "tst_sim_line.moc"
