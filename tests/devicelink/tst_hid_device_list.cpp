// Rescans, notices, walks and claims of the device list.
#include "core/timing.h"
#include "device_list_rig.h"
#include "devicelink/claim_retry.h"
#include "devicelink/trace.h"
#include "support/trace_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <mutex>
#include <optional>
#include <thread>

using namespace quelmar::devicelink;
using namespace quelmar::devicelink::testing;
using quelmar::testing::TraceFile;

class HidDeviceListTest : public QObject {
    Q_OBJECT
private slots:
    void initialNoticeWaitsForTheEventLoop();
    void unavailableBackendListsNothing();
    void rescanRaisesUnplugThenArrivalThenChange();
    void noticeDuringNoticeRescanFollowsIt();
    void forcedRescanInsideNoticeRescanRuns();
    void lostDeviceBackOnSamePathIsListedAnew();
    void nestedRescanRaisesNothingTwice();
    void walk_data();
    void walk();
    void claimAt_data();
    void claimAt();
    void claimAtClaimedOrOutOfRange();
    void failedClaimSaysWhy_data();
    void failedClaimSaysWhy();
    void claimRetry_data();
    void claimRetry();
    void claimRetryEndsWhenTheDeviceLeaves();
    void claimRetryCancelled();
    void ownersWorkOffItsThreadEndsTheProgram_data();
    void ownersWorkOffItsThreadEndsTheProgram();
    void offThreadChild();
};

// The first two checks run before the event loop does, so they show that building the list neither
// enumerates nor raises anything. The QTRY macro then runs the loop while it polls.
void HidDeviceListTest::initialNoticeWaitsForTheEventLoop() {
    DeviceListRig rig({fakeInfo("a"), fakeInfo("b")});
    QCOMPARE(rig.backend->enumerateCalls, 0);
    QVERIFY(rig.events.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(rig.events, QStringList({"arrival a", "arrival b", "change"}), 10000);
    QCOMPARE(rig.listed(), QStringList({"a", "b"}));
    // One enumeration serves both arrivals and the single change that closes them.
    QCOMPARE(rig.backend->enumerateCalls, 1);
}

void HidDeviceListTest::unavailableBackendListsNothing() {
    DeviceListRig rig({fakeInfo("a")}, /*available=*/false);
    // Gives an initial rescan time to happen, since its absence can be shown only by waiting. The
    // notice and the forced rescan below are the two other ways in, and neither may reach
    // enumerate().
    QTest::qWait(200);
    rig.backend->notice();
    rig.deviceList->rescanNow();
    QVERIFY(rig.events.isEmpty());
    QVERIFY(rig.deviceList->devices().empty());
    QCOMPARE(rig.backend->enumerateCalls, 0);
}

void HidDeviceListTest::rescanRaisesUnplugThenArrivalThenChange() {
    DeviceListRig rig({fakeInfo("a"), fakeInfo("b")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.events.size(), 3, 10000);
    rig.events.clear();

    // The tag marks the object for "a", so the unplug handler can show that it gets this same
    // object and not a fresh one with equal IDs.
    rig.deviceList->devices()[0]->setUserTag(1000);
    QStringList seenInUnplug;
    // Everything is read while the handler runs: the device must still answer for its tag and IDs,
    // yet already count as gone and be off the list.
    rig.onUnplug = [&](const DevicePtr& dev) {
        seenInUnplug << QString::number(dev->userTag()) << QString::number(dev->vendorId(), 16)
                     << QString::number(dev->productId()) << QString::number(dev->isGone())
                     << rig.listed().join(',');
    };
    // Both changes are in place before the one rescan, so a single comparison has to find them and
    // put the unplug first.
    rig.backend->unplug("a");
    rig.backend->plug(fakeInfo("c", 0x3A52, 7));
    rig.deviceList->rescanNow();

    QCOMPARE(rig.events, QStringList({"unplug a", "arrival c", "change"}));
    // In order: the tag, the vendor ID in hex, the product ID, isGone() as 1, and the list, which
    // holds just "b" by the time the handler is called.
    QCOMPARE(seenInUnplug, QStringList({"1000", "3a51", "1", "1", "b"}));
    QCOMPARE(rig.listed(), QStringList({"b", "c"}));
    QCOMPARE(rig.deviceList->devices()[1]->vendorId(), 0x3A52);
    // "c" takes the second place in the list with a new object, so its tag starts at 0 and the
    // 1000 of "a" does not carry over.
    QCOMPARE(rig.deviceList->devices()[1]->userTag(), 0);

    rig.events.clear();
    rig.deviceList->rescanNow();
    QVERIFY2(rig.events.isEmpty(), "a rescan without changes raises nothing");
}

void HidDeviceListTest::noticeDuringNoticeRescanFollowsIt() {
    DeviceListRig rig({fakeInfo("a")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.events.size(), 2, 10000);
    rig.events.clear();

    // Acts on "c" alone. The arrival of "d" in the follow-up rescan calls this handler too, and
    // without the test it would plug "d" and give notice again.
    rig.onArrival = [&](const DevicePtr& dev) {
        if (pathOf(dev) != "c")
            return;
        rig.backend->plug(fakeInfo("d"));
        rig.backend->notice();
    };
    // Counted from here, the rescan for "c" makes one enumeration and the one that follows for "d"
    // makes the second.
    const int enumeratedBefore = rig.backend->enumerateCalls;
    rig.backend->plug(fakeInfo("c"));
    // The events are compared right after this call with no event loop in between, so a notice
    // outside a rescan has to rescan before it returns.
    rig.backend->notice();
    // Not nested inside the running rescan...
    QCOMPARE(rig.events, QStringList({"arrival c", "change"}));
    QCOMPARE(rig.backend->enumerateCalls, enumeratedBefore + 1);
    QCOMPARE(rig.listed(), QStringList({"a", "c"}));

    // ...but not lost either: one rescan follows from the event loop.
    rig.events.clear();
    QTRY_COMPARE_WITH_TIMEOUT(rig.events, QStringList({"arrival d", "change"}), 10000);
    QCOMPARE(rig.backend->enumerateCalls, enumeratedBefore + 2);
    // Leaves time for a surplus rescan: the notice given inside the handler may cause one more
    // enumeration, not a chain of them.
    QTest::qWait(50);
    QCOMPARE(rig.backend->enumerateCalls, enumeratedBefore + 2);
}

// A device that left and came back on the same port between two rescans is
// listed under the same path; its dead object must not stay in the list.
void HidDeviceListTest::lostDeviceBackOnSamePathIsListedAnew() {
    DeviceListRig rig({fakeInfo("1-2:1.0")});
    const DevicePtr first = rig.listAndClaimFirst();
    QVERIFY(first);
    // Brings the list up to date while the device still works, so that the events compared below
    // come from the loss alone.
    rig.deviceList->rescanNow();
    rig.events.clear();

    // Gone while the write is made, back before anyone rescans.
    rig.backend->device("1-2:1.0")->gone = true;
    const Bytes report(65, 0);
    // The failed write is what marks the connection as lost. The enumeration cannot tell, because
    // it shows the same path before and after the device was away.
    QVERIFY(!first->writeReport(report));
    QVERIFY(first->connectionLost());
    rig.backend->device("1-2:1.0")->gone = false;

    // Path "1-2:1.0" is both on the list and in the enumeration, so a comparison by path alone
    // would find no change. The lost connection has to force an unplug and a new arrival.
    rig.deviceList->rescanNow();
    QCOMPARE(rig.events, QStringList({"unplug 1-2:1.0", "arrival 1-2:1.0", "change"}));
    QVERIFY(first->isGone());
    const DevicePtr second = rig.claim(0);
    // Pointers are compared here: the path is the same, but the object must be another one, and
    // the write after it shows that its connection works.
    QVERIFY(second && second != first);
    QVERIFY(second->writeReport(report));

    // A device whose transfers work stays where it is.
    rig.events.clear();
    rig.deviceList->rescanNow();
    QVERIFY(rig.events.isEmpty());
}

// Unlike a notice, rescanNow() is not put off when a rescan is already running. It has finished
// its work by the time it returns to the handler.
void HidDeviceListTest::forcedRescanInsideNoticeRescanRuns() {
    DeviceListRig rig({fakeInfo("a")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.events.size(), 2, 10000);
    rig.events.clear();

    rig.onArrival = [&](const DevicePtr& dev) {
        if (pathOf(dev) != "c")
            return;
        rig.backend->plug(fakeInfo("d"));
        rig.deviceList->rescanNow();
    };
    rig.backend->plug(fakeInfo("c"));
    rig.backend->notice();
    // The outer rescan raises the arrival of "c", the nested one raises "d" and its own change,
    // and the outer one then ends with its change. Hence two changes in a row at the end.
    QCOMPARE(rig.events, QStringList({"arrival c", "arrival d", "change", "change"}));
    QCOMPARE(rig.listed(), QStringList({"a", "c", "d"}));
}

void HidDeviceListTest::nestedRescanRaisesNothingTwice() {
    DeviceListRig rig({fakeInfo("a"), fakeInfo("b")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.events.size(), 3, 10000);

    // Inside an unplug event: the nested rescan handles the rest.
    rig.events.clear();
    bool nested = false;
    rig.onUnplug = [&](const DevicePtr&) {
        // std::exchange returns the old value, so the first unplug event starts the nested rescan
        // and the unplug of "b", raised inside it, does not start another.
        if (!std::exchange(nested, true))
            rig.deviceList->rescanNow();
    };
    rig.backend->unplug("a");
    rig.backend->unplug("b");
    rig.backend->plug(fakeInfo("c"));
    rig.deviceList->rescanNow();
    // The outer rescan gets as far as "a". The nested one raises "b", "c" and a change, after
    // which the outer one has nothing left but its own change. Going on with its old findings
    // would raise "b" and "c" twice.
    QCOMPARE(rig.events, QStringList({"unplug a", "unplug b", "arrival c", "change", "change"}));
    QCOMPARE(rig.listed(), QStringList({"c"}));

    // Inside an arrival event: a device that the outer rescan saw but that
    // vanished before the nested one is never listed.
    rig.events.clear();
    rig.onUnplug = nullptr;
    // When "d" arrives, the outer rescan has already enumerated "e" as well. Taking "e" away and
    // rescanning here makes that finding stale before its turn comes.
    rig.onArrival = [&](const DevicePtr& dev) {
        if (pathOf(dev) != "d")
            return;
        rig.backend->unplug("e");
        rig.deviceList->rescanNow();
    };
    rig.backend->plug(fakeInfo("d"));
    rig.backend->plug(fakeInfo("e"));
    rig.deviceList->rescanNow();
    // The nested rescan found nothing new: d is listed, e never was.
    QCOMPARE(rig.events, QStringList({"arrival d", "change"}));
    // The one change belongs to the outer rescan. The nested one compared "c" and "d" with a list
    // that already held both, so it raised none.
    QCOMPARE(rig.listed(), QStringList({"c", "d"}));
}

// A walk goes through the list in order, stops when a handler returns false
// and skips a device that a rescan inside the walk took off the list.
void HidDeviceListTest::walk_data() {
    QTest::addColumn<QString>("stopAt");     // the handler returns false here
    QTest::addColumn<QString>("unplugInA");  // unplugged and rescanned while at "a"
    QTest::addColumn<QStringList>("walked"); // path and index as each step saw them

    QTest::newRow("stops on false") << "b" << QString() << QStringList({"a0", "b1"});
    // "c" is seen as "c1" although it started at index 2: with "b" off the list it moved up, and
    // the walk reports the index at the time of the step.
    QTest::newRow("skips a device gone mid-walk") << QString() << "b" << QStringList({"a0", "c1"});
}

void HidDeviceListTest::walk() {
    QFETCH(QString, stopAt);
    QFETCH(QString, unplugInA);
    QFETCH(QStringList, walked);

    DeviceListRig rig({fakeInfo("a"), fakeInfo("b"), fakeInfo("c")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 3, 10000);

    QStringList seen;
    rig.deviceList->onEnumerate = [&](const DevicePtr& dev, int idx) {
        seen << pathOf(dev) + QString::number(idx);
        if (pathOf(dev) == "a" && !unplugInA.isEmpty()) {
            rig.backend->unplug(unplugInA.toStdString());
            // The list shrinks while walkDevices() is still going through it, so the walk must
            // cope with places that shift under it.
            rig.deviceList->rescanNow();
        }
        return pathOf(dev) != stopAt;
    };
    // The result counts the handler calls, the one that returned false included: stopping at "b"
    // gives 2.
    QCOMPARE(rig.deviceList->walkDevices(), int(walked.size()));
    QCOMPARE(seen, walked);
}

// One attempt that never waits: a retry is the caller's, from its event loop.
void HidDeviceListTest::claimAt_data() {
    QTest::addColumn<int>("failingOpens");
    QTest::addColumn<bool>("claimed");
    QTest::addColumn<int>("openAttempts");

    // failingOpens is how many opens the backend refuses before it lets one through.
    QTest::newRow("opens") << 0 << true << 1;
    // With a single refusal a second try would succeed, so a hidden retry inside claimAt() would
    // show up both in the result and in the count.
    QTest::newRow("refused") << 1 << false << 1;
}

void HidDeviceListTest::claimAt() {
    QFETCH(int, failingOpens);
    QFETCH(bool, claimed);
    QFETCH(int, openAttempts);

    // The trace is opened before the claim, because the claim's line is what the end of the test
    // reads.
    TraceFile traceFile;
    QVERIFY(traceFile.opened);
    const QString tracePath = traceFile.path;

    DeviceListRig rig({fakeInfo("a", 0x3A51, 0x0002)});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 1, 10000);
    rig.backend->failOpens = failingOpens;
    DevicePtr dev;
    QCOMPARE(rig.deviceList->claimAt(0, dev), claimed);
    // The device is handed out on a refusal too, so the caller can ask it for the reason.
    QCOMPARE(dev, rig.deviceList->devices()[0]);
    QCOMPARE(dev->isClaimed(), claimed);
    QCOMPARE(rig.backend->openCalls, openAttempts);
    trace::close();

    QFile file(tracePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    // Without the multiline option the anchors stand for the ends of the whole text, so the trace
    // must hold exactly this one line. The IDs are padded to four digits: 0x0002 is written as
    // 0002.
    const QRegularExpression expected(claimed ? R"(^\d+ CLAIM 3A51:0002\n$)"
                                              : R"(^\d+ FAIL 3A51:0002 .*permission denied\n$)");
    QVERIFY2(expected.match(text).hasMatch(), qPrintable(text));
}

void HidDeviceListTest::claimAtClaimedOrOutOfRange() {
    DeviceListRig rig({fakeInfo("a"), fakeInfo("b")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 2, 10000);

    DevicePtr dev;
    QVERIFY(rig.deviceList->claimAt(1, dev));
    DevicePtr again;
    // Claiming a claimed device is refused, but the device is still handed out and stays claimed.
    // The count of 1 below shows that the backend was not asked again.
    QVERIFY(!rig.deviceList->claimAt(1, again));
    QCOMPARE(again, dev);
    QVERIFY(again->isClaimed());
    QCOMPARE(rig.backend->openCalls, 1);

    for (int idx : {-1, 2}) {
        // Starts out set, so the test can tell that a bad index clears it. With two devices, -1
        // and 2 are the nearest indexes outside the list.
        DevicePtr none = dev;
        QVERIFY(!rig.deviceList->claimAt(idx, none));
        QVERIFY(!none);
    }
}

namespace {

// Messages of one logging category, caught while the object lives.
class CategoryLog {
public:
    // Qt takes a plain function as message handler, so what it works on is static and shared by
    // all objects of this class. Use one at a time: a second one would change the category and
    // drop the lines of the first.
    explicit CategoryLog(const char* category) {
        std::lock_guard lock(mutex_);
        category_ = category;
        lines_.clear();
        // The lock is still held here, so a message from another thread waits until the category
        // is set and the old lines are gone.
        previous_ = qInstallMessageHandler(&CategoryLog::handle);
    }
    // Being a destructor, this also puts the old handler back when a failed check leaves the test
    // early.
    ~CategoryLog() { qInstallMessageHandler(previous_); }
    QStringList lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    // Messages of another category or level are dropped, not passed on to the previous handler, so
    // keep the object's scope short.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        std::lock_guard lock(mutex_);
        // The category can be null, which must be ruled out first. The comparison is by content,
        // not by pointer.
        if (type == QtWarningMsg && context.category && category_ == context.category)
            lines_ << text;
    }
    static inline std::mutex mutex_;
    static inline QByteArray category_;
    static inline QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace

// A device that cannot be opened: the reason is kept on the device, written
// in the trace's FAIL line and logged under quelmar.hid; a device that left
// is not tried again.
void HidDeviceListTest::failedClaimSaysWhy_data() {
    QTest::addColumn<OpenFailure>("failure");
    QTest::addColumn<QString>("name");
    QTest::newRow("no access") << OpenFailure::NoAccess << "no access";
    QTest::newRow("busy") << OpenFailure::Busy << "busy";
    QTest::newRow("gone") << OpenFailure::Gone << "gone";
    QTest::newRow("unknown") << OpenFailure::Unknown << "unknown";
}

void HidDeviceListTest::failedClaimSaysWhy() {
    QFETCH(OpenFailure, failure);
    QFETCH(QString, name);

    TraceFile traceFile;
    QVERIFY(traceFile.opened);
    const QString tracePath = traceFile.path;
    DeviceListRig rig({fakeInfo("a", 0x3A51, 0x0002)});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 1, 10000);
    // Far more refusals than the test makes attempts, so opens keep failing until the counter is
    // set back to 0 below.
    rig.backend->failOpens = 100;
    rig.backend->failOpensWith = failure;

    DevicePtr dev;
    QStringList logged;
    {
        // The scope ends before the results are compared, so messages from the checks go to the
        // usual handler again.
        CategoryLog log("quelmar.hid");
        QVERIFY(!rig.deviceList->claimAt(0, dev));
        logged = log.lines();
    }
    QCOMPARE(dev->openFailure(), failure);
    QCOMPARE(rig.backend->openCalls, 1);
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged[0].contains("3A51:0002 (" + name + ")"), qPrintable(logged[0]));

    // A later claim that opens forgets the reason.
    rig.backend->failOpens = 0;
    QVERIFY(rig.deviceList->claimAt(0, dev));
    QCOMPARE(dev->openFailure(), OpenFailure::None);
    dev->release();
    trace::close();

    QFile file(tracePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    // The trace words a lack of access differently from the log: "permission denied" against "no
    // access". The other reasons read the same in both.
    const QString reason = failure == OpenFailure::NoAccess ? "permission denied" : name;
    // The later claim and release add lines of their own, so here the anchors have to match at
    // line ends.
    QVERIFY2(QRegularExpression("^\\d+ FAIL 3A51:0002 claim failed: " + reason + "$",
                                QRegularExpression::MultilineOption)
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
}

namespace {

// Short enough for a test, yet ten times the interval of the timer that has to fire between
// attempts.
constexpr auto kTestRetryDelay = std::chrono::milliseconds(20);

// Ends the trace before reading. An unreadable file gives an empty text, which cannot pass for a
// good result, because claimRetry() expects either one CLAIM or one FAIL line.
QString traceText(const QString& path) {
    trace::close();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

// A refusal that can pass is tried again from the timer, the event loop
// running between attempts; one that cannot (the device left) is not. Only
// the final refusal is traced and logged.
void HidDeviceListTest::claimRetry_data() {
    QTest::addColumn<int>("failingOpens");
    QTest::addColumn<OpenFailure>("failure");
    QTest::addColumn<bool>("claimed");
    QTest::addColumn<int>("attempts");

    // The first attempt plus the retries. With most - 1 refusals the last permitted attempt is the
    // one that opens; with 100 the retry gives up after most.
    const int most = quelmar::timing::kOpenRetries + 1;
    QTest::newRow("opens at once") << 0 << OpenFailure::NoAccess << true << 1;
    QTest::newRow("access granted later") << 2 << OpenFailure::NoAccess << true << 3;
    QTest::newRow("opens on the last attempt") << most - 1 << OpenFailure::NoAccess << true << most;
    QTest::newRow("never opens") << 100 << OpenFailure::NoAccess << false << most;
    QTest::newRow("busy, then let go") << 1 << OpenFailure::Busy << true << 2;
    QTest::newRow("unknown every time") << 100 << OpenFailure::Unknown << false << most;
    // Alone among the refusals, this one ends the retry after the first attempt.
    QTest::newRow("gone") << 100 << OpenFailure::Gone << false << 1;
}

void HidDeviceListTest::claimRetry() {
    QFETCH(int, failingOpens);
    QFETCH(OpenFailure, failure);
    QFETCH(bool, claimed);
    QFETCH(int, attempts);

    TraceFile traceFile;
    QVERIFY(traceFile.opened);
    const QString tracePath = traceFile.path;
    DeviceListRig rig({fakeInfo("a", 0x3A51, 0x0002)});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 1, 10000);
    rig.backend->failOpens = failingOpens;
    rig.backend->failOpensWith = failure;

    // Another timer of the same loop notes how many attempts were made each
    // time it fires: it must fire between every two attempts.
    QSet<int> seenAfter;
    QTimer other;
    other.setInterval(2);
    QObject::connect(&other, &QTimer::timeout, [&] { seenAfter.insert(rig.backend->openCalls); });
    other.start();

    ClaimRetry retry(*rig.deviceList, rig.deviceList->devices()[0], kTestRetryDelay);
    int outcomes = 0;
    bool outcome = false;
    // True until start() has returned, so the callback can note whether it was called from within
    // start() or later from the timer.
    bool insideStart = true;
    bool settledInsideStart = false;
    QStringList logged;
    {
        CategoryLog log("quelmar.hid");
        retry.start([&](bool result) {
            ++outcomes;
            outcome = result;
            settledInsideStart = insideStart;
        });
        insideStart = false;
        // The wait stays inside the log's scope because the final refusal, and with it the
        // warning, may come from the timer.
        QTRY_COMPARE_WITH_TIMEOUT(outcomes, 1, 10000);
        logged = log.lines();
    }
    QCOMPARE(outcome, claimed);
    QCOMPARE(retry.attempts(), attempts);
    QCOMPARE(rig.backend->openCalls, attempts);
    QCOMPARE(rig.deviceList->devices()[0]->isClaimed(), claimed);
    // An outcome settled by the first attempt is reported before start() returns. As soon as there
    // is a second attempt, it comes from the event loop.
    QCOMPARE(settledInsideStart, attempts == 1);
    // For three attempts the other timer must have seen the counts 1 and 2, that is, it fired in
    // both gaps. A wait that blocked the loop would leave one out.
    for (int n = 1; n < attempts; ++n)
        QVERIFY2(seenAfter.contains(n),
                 qPrintable(QString("nothing handled after attempt %1").arg(n)));
    // Five retry delays, 100 ms, in which a surplus attempt or a second report would show.
    QTest::qWait(5 * kTestRetryDelay.count());
    QCOMPARE(outcomes, 1);
    QCOMPARE(rig.backend->openCalls, attempts);

    // Refusals on the way to a successful claim leave no warning: "access granted later" has two
    // of them and logs none.
    QCOMPARE(logged.size(), claimed ? 0 : 1);
    const QString text = traceText(tracePath);
    QCOMPARE(text.count(" FAIL "), claimed ? 0 : 1);
    QCOMPARE(text.count(" CLAIM "), claimed ? 1 : 0);
}

// Unplugged between attempts: the next one finds it gone and ends the retry.
void HidDeviceListTest::claimRetryEndsWhenTheDeviceLeaves() {
    DeviceListRig rig({fakeInfo("a")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 1, 10000);
    rig.backend->failOpens = 100;
    const DevicePtr dev = rig.deviceList->devices()[0];
    ClaimRetry retry(*rig.deviceList, dev, kTestRetryDelay);
    // An empty optional means nothing was reported yet, which a plain bool could not tell from a
    // reported false.
    std::optional<bool> outcome;
    retry.start([&](bool claimed) { outcome = claimed; });
    QVERIFY(!outcome);
    rig.backend->unplug("a");
    // Takes the device off the list. The pointer held above keeps the object alive, so its failure
    // reason can still be read.
    rig.deviceList->rescanNow();
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 10000);
    QVERIFY(!*outcome);
    QCOMPARE(dev->openFailure(), OpenFailure::Gone);
    // The second attempt ends on the device being gone, without asking the backend to open it.
    QCOMPARE(rig.backend->openCalls, 1);
}

// A cancelled retry makes no more attempts and reports nothing.
void HidDeviceListTest::claimRetryCancelled() {
    DeviceListRig rig({fakeInfo("a")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 1, 10000);
    rig.backend->failOpens = 100;
    ClaimRetry retry(*rig.deviceList, rig.deviceList->devices()[0], kTestRetryDelay);
    bool reported = false;
    retry.start([&](bool) { reported = true; });
    retry.cancel();
    // Ten retry delays, 200 ms. The one open counted below was made by start() itself, before the
    // cancel.
    QTest::qWait(10 * kTestRetryDelay.count());
    QVERIFY(!reported);
    QCOMPARE(rig.backend->openCalls, 1);
}

// Rescans, walks, claims and releases from a worker end the program at
// once, rather than moving the list under the owner's handlers. Each runs
// in a child process of this test program (offThreadChild).
void HidDeviceListTest::ownersWorkOffItsThreadEndsTheProgram_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    QTest::newRow("rescan") << "rescan"
                            << "HidDeviceList: rescan off the owning thread";
    QTest::newRow("walk") << "walk"
                          << "HidDeviceList: walk off the owning thread";
    QTest::newRow("claim") << "claim"
                           << "HidDeviceList: claim off the owning thread";
    QTest::newRow("release") << "release"
                             << "HidDevice::release off the UI thread";
    QTest::newRow("nothing off the thread") << "none"
                                            << "";
}

void HidDeviceListTest::ownersWorkOffItsThreadEndsTheProgram() {
    QFETCH(QString, what);
    QFETCH(QString, message);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUELMAR_OFF_THREAD", what);
    env.insert("QTEST_DISABLE_STACK_DUMP", "1");
    child.setProcessEnvironment(env);
    // The test library writes a fatal message to standard output.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"offThreadChild"});
    QVERIFY(child.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(child.readAll());
    if (message.isEmpty()) {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        return;
    }
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(errors.contains(message), qPrintable(errors));
}

void HidDeviceListTest::offThreadChild() {
    const QString what = qEnvironmentVariable("QUELMAR_OFF_THREAD");
    if (what.isEmpty())
        QSKIP("run by ownersWorkOffItsThreadEndsTheProgram");
    DeviceListRig rig({fakeInfo("a")});
    rig.deviceList->rescanNow();
    DevicePtr dev;
    QVERIFY(rig.deviceList->claimAt(0, dev));
    std::thread worker([&] {
        if (what == "rescan")
            rig.deviceList->rescanNow();
        else if (what == "walk")
            rig.deviceList->walkDevices();
        else if (what == "claim")
            rig.deviceList->claim(dev);
        else if (what == "release")
            dev->release();
        else
            (void)dev->isClaimed(); // looking is anyone's
    });
    worker.join();
    dev->release();
}

// Runs the tests with an event loop but no GUI. The moc output is included after it because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(HidDeviceListTest)
#include "tst_hid_device_list.moc"
