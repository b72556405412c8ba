// Device objects: release and replacement, the reader thread and its
// hand-over, synchronous reads with their time limit, USB strings.
#include "device_list_rig.h"

#include <QTest>
#include <QThread>

#include <chrono>
#include <optional>
#include <thread>

using namespace quelmar::devicelink;
using namespace quelmar::devicelink::testing;

namespace {

// A full report of 65 bytes. Byte 0 is the report ID, which handlers get separately, so the marker
// in byte 1 is what they see as data[0].
Bytes inputReport(std::uint8_t marker) {
    Bytes report(65, 0);
    report[1] = marker;
    report[2] = 3;
    return report;
}

// Answers every written report with a reply carrying its byte 1 + 0x80.
void answerEveryWrite(FakeDevice& fake) {
    fake.onWrite = [](FakeDevice& self, const Bytes& report) {
        // A written marker of 5 comes back as 0x85, so a reply cannot be confused with the small
        // markers the tests send themselves.
        self.inputs.push_back(inputReport(static_cast<std::uint8_t>(report[1] + 0x80)));
    };
}

Bytes readOne(HidDevice& dev, ReadStatus& status) {
    // Filled with a value the tests do not send, so bytes the read counted but did not fill in
    // would spoil the comparison. A read without data has size 0 and leaves the buffer empty.
    Bytes buffer(65, 0xEE);
    const ReadResult result = dev.readReport(buffer);
    status = result.status;
    buffer.resize(result.size);
    return buffer;
}

// Waits without pumping events, so a hand-over stays pending.
bool waitWithoutEvents(const std::function<bool()>& done) {
    // The caller's thread only sleeps between checks, so nothing queued for it is delivered
    // meanwhile. False after 10 seconds lets the caller fail through QVERIFY.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace

// The tests drive claimed devices through a DeviceListRig and a fake backend. A device with a data
// handler has a reader thread that fetches reports and hands each to the UI thread, waiting until
// the handler returns; without a handler, reads go straight to the connection. Most cases are
// about release() or an unplug arriving at an awkward moment in that exchange, so many of them
// control exactly when the UI thread handles events.
class HidDeviceTest : public QObject {
    Q_OBJECT
private slots:
    void releaseReplacesPluggedDevice();
    void releasedObjectFailsHarmlessly();
    void releaseInsideItsOwnUnplugEvent();
    void deviceListGoneReleasesClaimedDevices();
    void handlerRunsOnUiThreadWhileReaderWaits();
    void releaseDuringHandOverDropsTheReport();
    void releaseInsideTheHandler();
    void readReportTimesOut_data();
    void readReportTimesOut();
    void writeClearsKeptReports();
    void replyReadInsideTheHandler();
    void readerEndsWhenDeviceVanishes();
    void indexedString_data();
    void indexedString();
    void workerTransfersWhileUiThreadUnplugsAndReleases();
    void deviceWithHandlerRefusesOtherThreads();
};

void HidDeviceTest::releaseReplacesPluggedDevice() {
    DeviceListRig rig({fakeInfo("a"), fakeInfo("b")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 2, 10000);
    DevicePtr dev = rig.claim(1);
    QVERIFY(dev);
    int delivered = 0;
    dev->setUserTag(1000);
    dev->setDataHandler(
        [&](HidDevice&, std::uint8_t, std::span<const std::uint8_t>) { ++delivered; });

    dev->release();

    // The replacement stands at the same index as the released object, so the order of the list
    // does not change.
    const DevicePtr fresh = rig.deviceList->devices()[1];
    QVERIFY(fresh != dev);
    QCOMPARE(rig.listed(), QStringList({"a", "b"}));
    QCOMPARE(fresh->userTag(), 0);
    QVERIFY(!fresh->isClaimed());
    QVERIFY(!fresh->isGone());
    QVERIFY(fresh->dataHandler());
    // Calls the handler by hand: the counter going to 1 proves that it is the one set on the old
    // object. The handler moves to the replacement, while the user tag starts again at 0.
    fresh->dataHandler()(*fresh, 0, {});
    QCOMPARE(delivered, 1);
    // The old object lives on through dev, marked as gone but keeping its own tag.
    QVERIFY(dev->isGone());
    QCOMPARE(dev->userTag(), 1000);

    // The replacement is a device like any other.
    DevicePtr again;
    QVERIFY(rig.deviceList->claimAt(1, again));
    QCOMPARE(again, fresh);
}

void HidDeviceTest::releasedObjectFailsHarmlessly() {
    DeviceListRig rig({fakeInfo("a")});
    DevicePtr dev = rig.listAndClaimFirst();
    QVERIFY(dev);
    auto fake = rig.backend->device("a");
    // The string exists, so an empty answer after the release means the device was not asked.
    fake->strings[200] = "version";
    dev->release();
    // A second release must be accepted without effect.
    dev->release();

    QVERIFY(!dev->writeReport(inputReport(1)));
    ReadStatus status{};
    readOne(*dev, status);
    QCOMPARE(status, ReadStatus::Gone);
    QCOMPARE(dev->indexedString(200), std::string());
    // Nothing written and no read counted: the calls fail before they reach the connection.
    QVERIFY(fake->written.empty());
    QCOMPARE(fake->readCalls.load(), 0);
}

void HidDeviceTest::releaseInsideItsOwnUnplugEvent() {
    DeviceListRig rig({fakeInfo("a"), fakeInfo("b")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 2, 10000);
    DevicePtr dev = rig.claim(0);
    QVERIFY(dev);
    dev->setDataHandler([](HidDevice&, std::uint8_t, std::span<const std::uint8_t>) {});

    rig.onUnplug = [&](const DevicePtr& gone) {
        QVERIFY(gone->isGone());
        // The device is already being reported as gone, so this inner rescan must not report it
        // again.
        rig.deviceList->rescanNow(); // a nested rescan first, as a pumping handler may
        gone->release();
        gone->release();
    };
    rig.backend->unplug("a");
    rig.deviceList->rescanNow();

    // Skips the three entries written before the unplug. Two rescans and two releases still give
    // just one unplug and one change.
    QCOMPARE(rig.events.mid(3), QStringList({"unplug a", "change"}));
    // Unlike the release of a plugged device, releasing a vanished one puts no replacement into
    // the list.
    QCOMPARE(rig.listed(), QStringList({"b"}));
    QVERIFY(dev->isGone());
    QVERIFY(!dev->writeReport(inputReport(1)));
}

void HidDeviceTest::deviceListGoneReleasesClaimedDevices() {
    // Declared outside the inner scope, so the device objects and the fake outlive the rig and can
    // be examined once the device list is destroyed.
    DevicePtr claimed;
    DevicePtr unclaimed;
    std::shared_ptr<FakeDevice> fake;
    {
        DeviceListRig rig({fakeInfo("a"), fakeInfo("b")});
        QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 2, 10000);
        claimed = rig.claim(0);
        QVERIFY(claimed);
        // Gives the device a reader thread, which the end of the device list must cope with as
        // well.
        claimed->setDataHandler([](HidDevice&, std::uint8_t, std::span<const std::uint8_t>) {});
        unclaimed = rig.deviceList->devices()[1];
        fake = rig.backend->device("a");
    }
    QVERIFY(claimed->isGone());
    QVERIFY(unclaimed->isGone());
    QVERIFY(!claimed->writeReport(inputReport(1)));
    QVERIFY(!unclaimed->writeReport(inputReport(1)));
    // Releasing has to work even though there is no list left to put a replacement into.
    claimed->release();
    QVERIFY(fake->written.empty());
}

void HidDeviceTest::handlerRunsOnUiThreadWhileReaderWaits() {
    DeviceListRig rig({fakeInfo("a")});
    DevicePtr dev = rig.listAndClaimFirst();
    QVERIFY(dev);
    auto fake = rig.backend->device("a");

    struct Delivery {
        std::uint8_t reportId;
        Bytes data;
        bool onUiThread;
        int readsBefore;
        int readsAfter;
    };
    std::vector<Delivery> deliveries;
    dev->setDataHandler(
        [&](HidDevice& from, std::uint8_t reportId, std::span<const std::uint8_t> data) {
            QCOMPARE(&from, dev.get());
            // Reads are counted before and after a wait that handles events. Equal counts show
            // that the reader starts no new read until the handler has returned.
            const int readsBefore = fake->readCalls.load();
            QTest::qWait(300); // the reader must not read on while we are here
            // The bytes are copied, because a span does not own what it points to.
            deliveries.push_back({reportId, Bytes(data.begin(), data.end()),
                                  QThread::currentThread() == qApp->thread(), readsBefore,
                                  fake->readCalls.load()});
        });
    Bytes first = inputReport(1);
    // A report ID other than zero shows that byte 0 arrives as reportId and is left out of the
    // data, which keeps 64 of the 65 bytes.
    first[0] = 0x07;
    // Three bytes in, two bytes of data out: the length follows the report received, not the size
    // of a full one.
    Bytes shortReport{0x00, 0x42, 0x03};
    fake->send(first);
    fake->send(shortReport);

    QTRY_COMPARE_WITH_TIMEOUT(deliveries.size(), std::size_t{2}, 10000);
    QCOMPARE(deliveries[0].reportId, 0x07);
    QCOMPARE(deliveries[0].data, Bytes(first.begin() + 1, first.end()));
    QCOMPARE(deliveries[1].reportId, 0x00);
    QCOMPARE(deliveries[1].data, Bytes({0x42, 0x03}));
    for (const Delivery& d : deliveries) {
        QVERIFY(d.onUiThread);
        QCOMPARE(d.readsAfter, d.readsBefore);
    }
}

void HidDeviceTest::releaseDuringHandOverDropsTheReport() {
    DeviceListRig rig({fakeInfo("a")});
    DevicePtr dev = rig.listAndClaimFirst();
    QVERIFY(dev);
    auto fake = rig.backend->device("a");
    int delivered = 0;
    dev->setDataHandler(
        [&](HidDevice&, std::uint8_t, std::span<const std::uint8_t>) { ++delivered; });
    fake->send(inputReport(1));
    // The reader has taken the report and now waits for the UI thread, which
    // is busy here and releases the device instead.
    QVERIFY(waitWithoutEvents([&] { return fake->inputsTaken(); }));
    // The queue is empty as soon as the reader takes the report, slightly before it asks for the
    // hand-over; this pause gives it time to get there.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    dev->release();

    QTest::qWait(300); // lets the stale hand-over run
    QCOMPARE(delivered, 0);
    QVERIFY(dev->isGone());
}

void HidDeviceTest::releaseInsideTheHandler() {
    DeviceListRig rig({fakeInfo("a")});
    DevicePtr dev = rig.listAndClaimFirst();
    QVERIFY(dev);
    auto fake = rig.backend->device("a");
    int delivered = 0;
    dev->setDataHandler([&](HidDevice& self, std::uint8_t, std::span<const std::uint8_t>) {
        ++delivered;
        // The reader is waiting for this handler to return, so release() must not in turn wait for
        // the reader to finish, or neither would go on.
        self.release();
    });
    fake->send(inputReport(1));
    // Stays undelivered: the replacement takes over the handler but is not claimed, so the count
    // remains 1.
    fake->send(inputReport(2));
    QTRY_COMPARE_WITH_TIMEOUT(delivered, 1, 10000);
    QTest::qWait(300);
    QCOMPARE(delivered, 1);
    QVERIFY(dev->isGone());
    QVERIFY(!rig.deviceList->devices()[0]->isClaimed());
}

// The same timeout is expected on both routes: straight from the connection, and through the
// reader when a handler is set.
void HidDeviceTest::readReportTimesOut_data() {
    QTest::addColumn<bool>("withReader");
    QTest::newRow("read directly") << false;
    QTest::newRow("read through the reader") << true;
}

void HidDeviceTest::readReportTimesOut() {
    QFETCH(bool, withReader);
    DeviceListRig rig({fakeInfo("a")});
    DevicePtr dev = rig.listAndClaimFirst();
    QVERIFY(dev);
    if (withReader)
        dev->setDataHandler([](HidDevice&, std::uint8_t, std::span<const std::uint8_t>) {});

    ReadStatus status{};
    QVERIFY(readOne(*dev, status).empty());
    QCOMPARE(status, ReadStatus::TimedOut);
}

void HidDeviceTest::writeClearsKeptReports() {
    DeviceListRig rig({fakeInfo("a")});
    DevicePtr dev = rig.listAndClaimFirst();
    QVERIFY(dev);
    auto fake = rig.backend->device("a");
    answerEveryWrite(*fake);
    std::vector<std::uint8_t> handled;
    dev->setDataHandler([&](HidDevice&, std::uint8_t, std::span<const std::uint8_t> data) {
        handled.push_back(data[0]);
    });

    // Without a write in between, a report the handler had is still read.
    fake->send(inputReport(1));
    // Waits until the handler has had the report, so the read below can only get the copy kept for
    // it.
    QTRY_COMPARE_WITH_TIMEOUT(handled.size(), std::size_t{1}, 10000);
    ReadStatus status{};
    QCOMPARE(readOne(*dev, status), inputReport(1));
    QCOMPARE(status, ReadStatus::Data);

    // After a write, only what came after it.
    fake->send(inputReport(2));
    // Report 2 must be kept before the write, otherwise the test would not show that the write
    // drops it. The next read then gives the reply 0x85 and not 2.
    QTRY_COMPARE_WITH_TIMEOUT(handled.size(), std::size_t{2}, 10000);
    QVERIFY(dev->writeReport(inputReport(5)));
    QCOMPARE(readOne(*dev, status), inputReport(0x85));
    QCOMPARE(status, ReadStatus::Data);

    // Nothing is lost for the handler: the reply reaches it too.
    QTRY_COMPARE_WITH_TIMEOUT(handled, std::vector<std::uint8_t>({1, 2, 0x85}), 10000);
}

void HidDeviceTest::replyReadInsideTheHandler() {
    DeviceListRig rig({fakeInfo("a")});
    DevicePtr dev = rig.listAndClaimFirst();
    QVERIFY(dev);
    auto fake = rig.backend->device("a");
    answerEveryWrite(*fake);
    // The reader waits for this very handler, so it cannot fetch the reply;
    // the read must get it anyway.
    std::optional<Bytes> reply;
    ReadStatus status{};
    dev->setDataHandler([&](HidDevice& self, std::uint8_t, std::span<const std::uint8_t>) {
        // The reply is delivered to this handler too. Without this check each reply would cause
        // another write, and that one another reply, without end.
        if (reply)
            return;
        self.writeReport(inputReport(5));
        reply = readOne(self, status);
    });
    fake->send(inputReport(1));
    QTRY_VERIFY_WITH_TIMEOUT(reply.has_value(), 10000);
    QCOMPARE(status, ReadStatus::Data);
    QCOMPARE(*reply, inputReport(0x85));
}

void HidDeviceTest::readerEndsWhenDeviceVanishes() {
    DeviceListRig rig({fakeInfo("a")});
    DevicePtr dev = rig.listAndClaimFirst();
    QVERIFY(dev);
    dev->setDataHandler([](HidDevice&, std::uint8_t, std::span<const std::uint8_t>) {});
    // Gone before any rescan has noticed: the read says so at once.
    rig.backend->unplug("a");
    ReadStatus status{};
    readOne(*dev, status);
    QCOMPARE(status, ReadStatus::Gone);
    // The release must also work when the read has already found the device gone.
    dev->release();
    QVERIFY(dev->isGone());
}

void HidDeviceTest::indexedString_data() {
    QTest::addColumn<bool>("claim");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    const std::string longText(300, 'x');
    QTest::newRow("version text") << true << 200 << "V1.0 QUELMAR 2.05";
    QTest::newRow("index 0 asks nothing") << true << 0 << "";
    QTest::newRow("failed request") << true << 9 << "";
    QTest::newRow("cut to 254 characters") << true << 3 << QString(254, 'x');
    QTest::newRow("unclaimed device") << false << 200 << "";
}

void HidDeviceTest::indexedString() {
    QFETCH(bool, claim);
    QFETCH(int, index);
    QFETCH(QString, expected);

    DeviceListRig rig({fakeInfo("a")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 1, 10000);
    auto fake = rig.backend->device("a");
    // Set on purpose: the row for index 0 expects an empty result although the device has a string
    // there, so the index must be turned away before the request.
    fake->strings[0] = "language table";
    fake->strings[3] = std::string(300, 'x');
    fake->strings[200] = "V1.0 QUELMAR 2.05";
    // An unclaimed device is taken straight from the list. It has no open connection, so even the
    // existing string 200 comes back empty.
    DevicePtr dev = claim ? rig.claim(0) : rig.deviceList->devices()[0];
    QVERIFY(dev);

    QCOMPARE(QString::fromStdString(dev->indexedString(static_cast<std::uint8_t>(index))),
             expected);
}

// A gang update transfers on a worker thread while the UI thread may learn
// of an unplug and release the device: the transfer in flight finishes on
// its own reference to the connection, and every later one fails cleanly.
void HidDeviceTest::workerTransfersWhileUiThreadUnplugsAndReleases() {
    DeviceListRig rig({fakeInfo("a")});
    DevicePtr dev = rig.listAndClaimFirst();
    QVERIFY(dev);
    auto fake = rig.backend->device("a");
    {
        std::lock_guard lock(fake->mutex);
        answerEveryWrite(*fake);
    }
    std::atomic<int> exchanges = 0;
    std::atomic<bool> ended = false;
    // Not atomic: the worker writes it before it ends, and this thread reads it only after join().
    ReadStatus lastStatus = ReadStatus::Data;
    std::thread worker([&] {
        Bytes report(65, 0);
        for (;;) {
            // The count is cut to one byte and starts again at 0 after 255; the exchange depends
            // on a reply arriving, not on its value.
            report[1] = static_cast<std::uint8_t>(exchanges.load());
            if (!dev->writeReport(report)) {
                lastStatus = ReadStatus::Failed;
                break;
            }
            Bytes reply(65, 0);
            const ReadResult result = dev->readReport(reply);
            if (result.status != ReadStatus::Data) {
                lastStatus = result.status;
                break;
            }
            ++exchanges;
        }
        ended = true;
    });
    // Makes sure transfers are well under way, so the unplug meets a busy worker and not one that
    // has yet to start.
    QVERIFY(waitWithoutEvents([&] { return exchanges.load() >= 50; }));
    rig.backend->unplug("a");
    rig.deviceList->rescanNow();
    dev->release();
    QVERIFY(waitWithoutEvents([&] { return ended.load(); }));
    worker.join();
    // The unplug may fall before a write or between a write and its read, so the way the loop
    // ended is left open; only success is ruled out.
    QVERIFY(lastStatus != ReadStatus::Data);
    QVERIFY(dev->isGone());
    Bytes after(65, 0);
    QVERIFY(!dev->writeReport(after));
}

// Its reader's queue belongs to the UI thread: a worker's transfer on it is
// refused before it touches the reader or the device.
void HidDeviceTest::deviceWithHandlerRefusesOtherThreads() {
    DeviceListRig rig({fakeInfo("a")});
    DevicePtr dev = rig.listAndClaimFirst();
    QVERIFY(dev);
    dev->setDataHandler([](HidDevice&, std::uint8_t, std::span<const std::uint8_t>) {});
    auto fake = rig.backend->device("a");
    // Gives the reader something to hand over. This thread then sits in join() and handles no
    // events, so the hand-over cannot complete while the worker tries its transfers.
    fake->send(Bytes(65, 0x11));

    // Both start out as success, so the checks pass only if the calls really report a refusal.
    bool wrote = true;
    ReadStatus read = ReadStatus::Data;
    std::thread worker([&] {
        Bytes report(65, 0x22);
        wrote = dev->writeReport(report);
        read = dev->pollReport(report, std::chrono::milliseconds(0)).status;
    });
    worker.join();

    QVERIFY(!wrote);
    // Failed, not Gone or TimedOut: the device is still there and no time was spent waiting, the
    // calling thread is just the wrong one.
    QCOMPARE(read, ReadStatus::Failed);
    {
        std::lock_guard lock(fake->mutex);
        QVERIFY(fake->written.empty());
    }
    // The UI thread still may.
    QVERIFY(dev->writeReport(Bytes(65, 0x33)));
}

QTEST_GUILESS_MAIN(HidDeviceTest)
#include "tst_hid_device.moc"
