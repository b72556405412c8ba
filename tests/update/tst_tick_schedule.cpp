// The paced waits of a gang unit's update end on a fixed schedule: the time
// a worker spends between two waits (waking late, sending the report,
// reading its answer) does not push every later report back, so an update
// of hundreds of ticks takes its planned time. But a wait makes up at most
// a fraction of a millisecond: after longer work (a late wake, a journal
// entry) the next report still goes out all but that a whole tick after the
// last, so the loader's pacing holds.
#include "update/tick_schedule.h"

#include <QTest>

#include <chrono>
#include <vector>

using namespace quelmar::update;
using namespace std::chrono_literals;

namespace {

// One wait: when it starts and how long a tick is, both from the first
// wait's start, and when it must end.
struct Wait {
    std::chrono::microseconds startsAt;
    std::chrono::microseconds interval;
    std::chrono::microseconds endsAt;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Wait>)

class TickScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void waitsEndOnTheSchedule_data();
    void waitsEndOnTheSchedule();
};

void TickScheduleTest::waitsEndOnTheSchedule_data() {
    QTest::addColumn<std::vector<Wait>>("waits");
    QTest::newRow("the first wait is a tick from its start") << std::vector<Wait>{{0us, 3ms, 3ms}};
    // Each wake 0.1 ms late and the report's work another 0.2 ms: at 3 ms
    // ticks that would be a tenth more time for the whole update.
    QTest::newRow("time between the waits is not added to them") << std::vector<Wait>{
        {0us, 3ms, 3ms}, {3300us, 3ms, 6ms}, {6300us, 3ms, 9ms}, {9300us, 3ms, 12ms}};
    QTest::newRow("a longer tick follows on the last one's end, and back") << std::vector<Wait>{
        {0us, 30ms, 30ms}, {30500us, 50ms, 80ms}, {80500us, 50ms, 130ms}, {130500us, 30ms, 160ms}};
    // A journal entry saved between two waits: the report after it is not
    // rushed, it goes out at most the catch-up short of a whole tick.
    QTest::newRow("after longer work a wait makes up no more than the catch-up")
        << std::vector<Wait>{{0us, 30ms, 30ms}, {33ms, 50ms, 82500us}, {83ms, 50ms, 132500us}};
    QTest::newRow("a wait started a whole tick late is nearly a tick long")
        << std::vector<Wait>{{0us, 30ms, 30ms}, {75ms, 30ms, 104500us}, {105ms, 30ms, 134500us}};
}

void TickScheduleTest::waitsEndOnTheSchedule() {
    QFETCH(std::vector<Wait>, waits);
    const TickSchedule::Clock::time_point start{10s};
    TickSchedule schedule;
    for (std::size_t i = 0; i < waits.size(); ++i) {
        const Wait& w = waits[i];
        const auto end = schedule.next(start + w.startsAt, w.interval);
        const auto endsAt = std::chrono::duration_cast<std::chrono::microseconds>(end - start);
        QVERIFY2(endsAt == w.endsAt, qPrintable(QStringLiteral("wait %1 ends at %2 us, not %3 us")
                                                    .arg(i + 1)
                                                    .arg(endsAt.count())
                                                    .arg(w.endsAt.count())));
    }
}

QTEST_GUILESS_MAIN(TickScheduleTest)
#include "tst_tick_schedule.moc"
