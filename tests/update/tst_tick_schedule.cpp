// The paced waits of a gang unit's update end on a fixed schedule: the time
// a worker spends between two waits (waking late, sending the report,
// reading its answer) does not push every later report back, so an update
// of hundreds of ticks takes its planned time. A worker late by more than a
// whole tick starts afresh from then instead of rushing to catch up.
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
    QTest::newRow("a wait started a whole tick late starts afresh")
        << std::vector<Wait>{{0us, 30ms, 30ms}, {75ms, 30ms, 105ms}, {106ms, 30ms, 135ms}};
    QTest::newRow("exactly a tick late is late: no wait of nothing")
        << std::vector<Wait>{{0us, 30ms, 30ms}, {60ms, 30ms, 90ms}};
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
