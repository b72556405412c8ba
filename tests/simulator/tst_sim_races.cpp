// The simulated device list racing as a real one (race=N): an identity that
// left still listed for a while and refused as gone, notices late or twice,
// a restart whose drop goes untold. Each race must come up among a few
// seeds, stay within its bounds for all of them, and never without race=N.
#include "simulator/sim_backend.h"
#include "support/fast_sim_timing.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace quelmar;
using namespace quelmar::sim;
using namespace std::chrono_literals;
using devicelink::DeviceInfo;
using devicelink::HidBackend;
using devicelink::OpenFailure;

namespace {

constexpr int kSeeds = 12;
constexpr int kWaitMs = 10000;

SimTiming racingTiming() {
    SimTiming timing = testing::fastSimTiming();
    timing.staleListing = 100ms;
    timing.lateNotice = 40ms;
    return timing;
}

Scenario racing(const char* name, int seed) {
    Scenario scenario = *parseScenario(name);
    scenario.raceSeed = seed;
    return scenario;
}

bool lists(const std::vector<DeviceInfo>& listing, const DeviceInfo& info) {
    return std::find(listing.begin(), listing.end(), info) != listing.end();
}

// Handles events for `ms`.
void pump(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

class TestSimRaces : public QObject {
    Q_OBJECT
private slots:
    void raceOption_data();
    void raceOption();
    void vanishedIdentityListedForAWhile();
    void noticesComeLateOrTwice();
    void restartDropMayGoUntold();
    void openSaysWhyItFailed();
};

void TestSimRaces::raceOption_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("seed"); // -1: refused
    QTest::newRow("none") << "normal" << 0;
    QTest::newRow("seeded") << "normal,race=7" << 7;
    QTest::newRow("with others") << "loader,count=2,speed=10,race=3" << 3;
    QTest::newRow("zero") << "normal,race=0" << -1;
    QTest::newRow("twice") << "normal,race=1,race=2" << -1;
    QTest::newRow("not a number") << "normal,race=fast" << -1;
    QTest::newRow("no value") << "normal,race" << -1;
}

void TestSimRaces::raceOption() {
    QFETCH(QString, option);
    QFETCH(int, seed);
    const auto parsed = parseScenario(option.toStdString());
    QCOMPARE(parsed.has_value(), seed >= 0);
    if (parsed)
        QCOMPARE(parsed->raceSeed, seed);
}

// After an unplug the old identity may still be listed, in some listings
// and not others, until staleListing is over; opening it fails as gone,
// and a notice follows once it is no longer listed.
void TestSimRaces::vanishedIdentityListedForAWhile() {
    int seedsListingIt = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const SimTiming timing = racingTiming();
        SimBackend backend(racing("normal", seed), timing);
        const DeviceInfo before = backend.enumerate().at(0);
        QSignalSpy notices(&backend, &HidBackend::deviceNotice);
        backend.unplug();
        // The listing that sees it go starts its time as a stale one.
        bool listed = lists(backend.enumerate(), before);
        QElapsedTimer sinceSeen;
        sinceSeen.start();
        while (sinceSeen.elapsed() < 2 * timing.staleListing.count()) {
            const qint64 at = sinceSeen.elapsed();
            const auto listing = backend.enumerate();
            if (lists(listing, before)) {
                listed = true;
                QVERIFY2(at <= timing.staleListing.count(),
                         qPrintable(QString("seed %1: listed %2 ms after").arg(seed).arg(at)));
                std::string error;
                QVERIFY(!backend.open(before, error));
                QCOMPARE(backend.lastOpenFailure(), OpenFailure::Gone);
            }
            pump(5);
        }
        seedsListingIt += listed;
        // The unplug's own notice, and one when the listing caught up.
        QVERIFY2(notices.count() >= 2, qPrintable(QString("seed %1").arg(seed)));
    }
    QVERIFY(seedsListingIt > 0);

    SimBackend calm(racing("normal", 0), racingTiming());
    const DeviceInfo before = calm.enumerate().at(0);
    calm.unplug();
    QVERIFY(!lists(calm.enumerate(), before));
}

// A plug change's notice comes within noticeDelay + lateNotice, some a
// second time within another lateNotice.
void TestSimRaces::noticesComeLateOrTwice() {
    int late = 0;
    int twice = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const SimTiming timing = racingTiming();
        SimBackend backend(racing("absent", seed), timing);
        QSignalSpy notices(&backend, &HidBackend::deviceNotice);
        QElapsedTimer clock;
        clock.start();
        backend.plug(Mode::Normal);
        QTRY_VERIFY_WITH_TIMEOUT(notices.count() >= 1, kWaitMs);
        const qint64 first = clock.elapsed();
        late += first > timing.noticeDelay.count() + 5;
        pump(static_cast<int>(2 * timing.lateNotice.count() + 20));
        QVERIFY2(notices.count() <= 2, qPrintable(QString("seed %1").arg(seed)));
        twice += notices.count() == 2;
    }
    QVERIFY(late > 0);
    QVERIFY(twice > 0 && twice < kSeeds);
}

// Asked into its loader, the controller drops off; for some seeds no notice
// tells of that before the loader is listed.
void TestSimRaces::restartDropMayGoUntold() {
    int untold = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SimBackend backend(racing("normal", seed), racingTiming());
        const DeviceInfo normal = backend.enumerate().at(0);
        std::string error;
        auto connection = backend.open(normal, error);
        QVERIFY(connection);
        QSignalSpy notices(&backend, &HidBackend::deviceNotice);
        connection->indexedString(0xFE);
        bool loaderFirst = false;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const bool loader = backend.mode() == Mode::Loader;
                if (loader && notices.isEmpty())
                    loaderFirst = true;
                return loader && !notices.isEmpty();
            }(),
            kWaitMs);
        untold += loaderFirst;
    }
    QVERIFY(untold > 0 && untold < kSeeds);
}

// The reason of a failed open, as the window's words depend on it.
void TestSimRaces::openSaysWhyItFailed() {
    SimBackend refusing(*parseScenario("no-access"), testing::fastSimTiming());
    const DeviceInfo listed = refusing.enumerate().at(0);
    std::string error;
    QVERIFY(!refusing.open(listed, error));
    QCOMPARE(refusing.lastOpenFailure(), OpenFailure::NoAccess);
    refusing.setOpenRefused(0, false);
    QVERIFY(refusing.open(listed, error));
    QCOMPARE(refusing.lastOpenFailure(), OpenFailure::None);
    refusing.unplug();
    QVERIFY(!refusing.open(listed, error));
    QCOMPARE(refusing.lastOpenFailure(), OpenFailure::Gone);
}

QTEST_GUILESS_MAIN(TestSimRaces)
#include "tst_sim_races.moc"
