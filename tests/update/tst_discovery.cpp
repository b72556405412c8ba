// Discovery over hand-listed devices: walks, readiness, unplugs, the
// enter-loader request and more than one controller.
#include "discovery_rig.h"
#include "support/fake_hid_backend.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using quelmar::testing::FakeDevice;
using quelmar::testing::FakeHidBackend;
using Rig = quelmar::testing::DiscoveryRig<FakeHidBackend>;
using FakePtr = std::shared_ptr<FakeDevice>;
using devicelink::DevicePtr;

namespace {

// These IDs decide which branch a walk takes. The tests that leave NormalVid alone rely on
// AppState starting with kNormalVid in it, and kOtherVid has to stay different from the other
// three, or the cases for unrelated devices would meet a controller.
constexpr std::uint16_t kNormalVid = config::kDefaultNormalVid;
constexpr std::uint16_t kLoaderVid = AppState::LoaderVid;
constexpr std::uint16_t kAltVid = AppState::AltVid;
constexpr std::uint16_t kOtherVid = 0x1234;
// Eleven characters of name, then major "1" and minor "23".
const std::string kVersionText = "QUELMAR-D11123";

// On the heap and not moved afterwards, as the rig's callbacks capture its address. The device
// list owns the backend, and the rig keeps a plain pointer to it for plugging devices, so the
// pointer is good for as long as the rig lives.
std::unique_ptr<Rig> makeRig() {
    return std::make_unique<Rig>(std::make_unique<FakeHidBackend>());
}

// The device list's current object for a hand-listed device.
DevicePtr listed(Rig& rig, const FakePtr& fake) {
    // Matched by path, because a device that was released and listed again gets a new object while
    // the fake stays the same. Look it up again after a rescan that may have relisted it; a
    // pointer taken earlier still refers to the old object.
    for (const auto& dev : rig.deviceList.devices())
        if (dev->info().path == fake->info.path)
            return dev;
    return nullptr;
}

// Which device vanishes in an unplug case.
// Alt and Other carry kDeviceTag only when the case name says "tagged".
enum class Vanishing { Normal, Loader, Alt, AltTagged, Other, NormalAfterVidChange };

// The braces pick the iterator constructor, since pointers cannot become byte values. Each char
// converts modulo 256, so '\xEE' arrives as 0xEE even where char is signed, and zero bytes are
// kept because the length comes from the array.
std::vector<std::uint8_t> bytes(const QByteArray& data) {
    return {data.begin(), data.end()};
}

} // namespace

// QTest columns store their values as QVariant, which needs the enum known to the metatype system.
// The macro must stand at global scope and ahead of the addColumn and QFETCH that use the type.
Q_DECLARE_METATYPE(Vanishing)

class DiscoveryTest : public QObject {
    Q_OBJECT

private slots:
    void normalModeDeviceIsClaimedAndShown() {
        auto rig = makeRig();
        // All three start true so that the checks further down see the walk clear them, instead of
        // finding a default that was false anyway.
        rig->state.AutoStartIsp = rig->state.PendingRescan = rig->state.LoaderOnline = true;
        const FakePtr fake = rig->backend->plug(kNormalVid, 0x0ab, {{200, kVersionText}});
        rig->rescan();

        const DevicePtr dev = listed(*rig, fake);
        QVERIFY(dev);
        QCOMPARE(rig->state.NormalDev, dev);
        QVERIFY(dev->isClaimed());
        QCOMPARE(dev->userTag(), kDeviceTag);
        QCOMPARE(rig->view.lamp, Lamp::Normal);
        QCOMPARE(rig->view.connectText, QStringLiteral("  Connected"));
        // The product ID is padded to four upper-case hex digits: 0x0ab becomes 00AB.
        QCOMPARE(rig->view.productId, QStringLiteral("00AB"));
        // The eleven characters "QUELMAR-D11" are skipped, then "1" is taken as major and "23" as
        // minor, giving 1.23.
        QCOMPARE(rig->view.deviceVersion, QStringLiteral("1.23"));
        QVERIFY(rig->state.DataEnabled);
        QVERIFY(!rig->state.LoaderOnline);
        QVERIFY(!rig->state.AutoStartIsp);
        QVERIFY(!rig->state.PendingRescan);
        // Readiness is the reports' to tell.
        QVERIFY(!rig->state.DeviceReady);
        QVERIFY(!rig->view.online);
        QVERIFY(!rig->view.downloadEnabled);
        QVERIFY(rig->state.LoaderDev == nullptr);
        // Comparing the whole list also rules out a second read of the version and a stray
        // enter-loader request, which is a string request too.
        QCOMPARE(rig->backend->stringRequests(fake),
                 std::vector<std::uint8_t>{kVersionStringIndex});

        // Its reader now hands input reports to the readiness check.
        rig->backend->sendInput(fake, {0x00, 0x00, kReadyCode});
        // The report comes in through the device's reader, so the flag changes some time after
        // sendInput returns. The macro keeps handling events while it waits and gives up after ten
        // seconds; a plain QVERIFY here would race with the reader.
        QTRY_VERIFY_WITH_TIMEOUT(rig->state.DeviceReady, 10000);
        QVERIFY(rig->view.online);
        QVERIFY(rig->view.downloadEnabled);
    }

    // A controller present but not to be opened: the stage says what to do
    // when access is what is missing, and every other text stays as it was.
    void claimThatFails_data() {
        QTest::addColumn<std::uint16_t>("vid");
        QTest::addColumn<devicelink::OpenFailure>("failure");
        QTest::addColumn<QString>("stage");
        const QString noAccess =
            QStringLiteral("No access to the controller: install the udev rules");
        // Both modes must give the advice when access is missing, while Busy and Unknown leave a
        // single space, the stage's blank text, since udev rules would not cure them.
        QTest::newRow("normal mode, no access")
            << kNormalVid << devicelink::OpenFailure::NoAccess << noAccess;
        QTest::newRow("loader mode, no access")
            << kLoaderVid << devicelink::OpenFailure::NoAccess << noAccess;
        QTest::newRow("normal mode, busy") << kNormalVid << devicelink::OpenFailure::Busy << " ";
        QTest::newRow("normal mode, unknown")
            << kNormalVid << devicelink::OpenFailure::Unknown << " ";
    }
    void claimThatFails() {
        QFETCH(std::uint16_t, vid);
        QFETCH(devicelink::OpenFailure, failure);
        QFETCH(QString, stage);
        auto rig = makeRig();
        // failOpens counts the opens still to be refused, as the retry test shows with its 2. A
        // claim is tried several times, so the number must be larger than those tries or the
        // device would open after all.
        rig->backend->failOpens = 1000;
        rig->backend->failOpensWith = failure;
        const FakePtr fake = rig->backend->plug(vid, 0x0ab, {{200, kVersionText}});
        // Besides hiding the warning, this makes the test fail if no such message comes. The
        // vendor ID is left open because the rows use two of them; the product ID is fixed at
        // 00AB.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^cannot claim [0-9A-F]{4}:00AB \\("));
        rig->rescan();

        const DevicePtr dev = listed(*rig, fake);
        QVERIFY(dev);
        QVERIFY(!dev->isClaimed());
        QCOMPARE(rig->view.stage, stage);
        // The lamp and the connection text tell that a controller is present, not that it could be
        // opened, so they are set for its mode even though the claim failed.
        const Lamp lamp = vid == kLoaderVid ? Lamp::Loader : Lamp::Normal;
        QCOMPARE(rig->view.lamp, lamp);
        QCOMPARE(rig->view.connectText, QStringLiteral("  Connected"));

        // Access granted (rules applied): the next walk claims it and the
        // stage no longer blames access.
        rig->backend->failOpens = 0;
        // Walks the list as it stands, without a change on the bus, so `dev` is still the listed
        // object and can be checked for the claim directly.
        rig->deviceList.walkDevices();
        QVERIFY(dev->isClaimed());
        QCOMPARE(rig->view.stage, QStringLiteral(" "));
    }

    // Access granted a moment after the controller appeared (udev applying
    // its permissions): the claim is tried again until it opens, and the
    // window's messages (here a timer's ticks) are handled in between.
    void claimRetriedWhileMessagesAreHandled_data() {
        QTest::addColumn<std::uint16_t>("vid");
        QTest::newRow("normal mode") << kNormalVid;
        QTest::newRow("loader mode") << kLoaderVid;
    }
    void claimRetriedWhileMessagesAreHandled() {
        QFETCH(std::uint16_t, vid);
        auto rig = makeRig();
        // Two refusals, then success: the walk must open three times in all, which the openCalls
        // check below confirms.
        rig->backend->failOpens = 2;
        rig->backend->failOpensWith = devicelink::OpenFailure::NoAccess;
        const FakePtr fake = rig->backend->plug(vid, 0x0ab, {{200, kVersionText}});
        int ticks = 0;
        QTimer timer;
        // Short enough to fire within the pauses between tries. Nothing else in this test runs the
        // event loop after the timer starts, so a tick counted by the end can only have been
        // handled during the rescan.
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();

        rig->rescan();

        const DevicePtr dev = listed(*rig, fake);
        QVERIFY(dev);
        QVERIFY(dev->isClaimed());
        QCOMPARE(rig->backend->openCalls, 3);
        QVERIFY2(ticks > 0, "the window handled nothing while the claim was retried");
        QVERIFY(!rig->view.stage.contains("No access"));
    }

    void versionText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // The shown 9.99 is the text put there beforehand, so this row and the next say that a
        // missing or too short version leaves the display as it was, neither blanking it nor
        // showing a part.
        QTest::newRow("none") << QString() << QStringLiteral("9.99");
        QTest::newRow("13 characters") << QStringLiteral("QUELMAR-D1112") << QStringLiteral("9.99");
        QTest::newRow("14 characters")
            << QStringLiteral("QUELMAR-D11123") << QStringLiteral("1.23");
        // Only positions matter: after the eleven characters "ABCDEFGHIJK" come "4" and "05",
        // shown as 4.05, and the rest, "-build7", is ignored.
        QTest::newRow("longer") << QStringLiteral("ABCDEFGHIJK405-build7")
                                << QStringLiteral("4.05");
    }
    void versionText() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        auto rig = makeRig();
        rig->view.deviceVersion = QStringLiteral("9.99"); // shown before
        std::map<std::uint8_t, std::string> strings;
        // Null and not merely empty means that the device has no such string at all; the map then
        // stays without the entry.
        if (!text.isNull())
            strings[kVersionStringIndex] = text.toStdString();
        rig->backend->plug(kNormalVid, 1, strings);
        rig->rescan();
        QVERIFY(rig->state.NormalDev);
        QCOMPARE(rig->view.deviceVersion, shown);
    }

    void loaderModeDevice_data() {
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<bool>("updateWired");
        QTest::addColumn<int>("updates");
        // The flag is a one-time request: all three rows expect AutoStartIsp to be false
        // afterwards, also when it was set but no update was wired to act on it.
        QTest::newRow("automatic start") << true << true << 1;
        QTest::newRow("no automatic start") << false << true << 0;
        QTest::newRow("automatic start, no update yet") << true << false << 0;
    }
    void loaderModeDevice() {
        QFETCH(bool, autoStart);
        QFETCH(bool, updateWired);
        QFETCH(int, updates);
        auto rig = makeRig();
        // Leaves an empty std::function, which throws when called, so the handler has to test it
        // before starting the update.
        if (!updateWired)
            rig->discovery.startUpdate = nullptr;
        rig->state.AutoStartIsp = autoStart;
        // Set against what the loader walk must leave behind: readiness belongs to normal mode and
        // has to go, and the pending rescan is settled by this arrival.
        rig->state.DeviceReady = rig->state.PendingRescan = true;
        rig->view.downloadEnabled = true;
        const FakePtr fake = rig->backend->plug(kLoaderVid, 0x0002);
        rig->rescan();

        const DevicePtr dev = listed(*rig, fake);
        QCOMPARE(rig->state.LoaderDev, dev);
        QVERIFY(dev->isClaimed());
        QCOMPARE(dev->userTag(), kDeviceTag);
        QVERIFY(rig->state.NormalDev == nullptr);
        QCOMPARE(rig->view.lamp, Lamp::Loader);
        QCOMPARE(rig->view.connectText, QStringLiteral("  Connected"));
        QVERIFY(rig->view.online);
        QVERIFY(!rig->state.DeviceReady);
        QVERIFY(rig->state.LoaderOnline);
        QVERIFY(!rig->state.PendingRescan);
        QVERIFY(!rig->state.AutoStartIsp);
        QCOMPARE(rig->updates, updates);
        if (updates > 0) {
            // Inside the handler, with the device taken and the flag not yet cleared.
            QVERIFY(rig->autoStartDuringUpdate);
            QCOMPARE(rig->loaderDuringUpdate, dev);
        }
        QVERIFY(rig->view.downloadEnabled); // the loader walk leaves DOWNLOAD alone
        // Product ID and version are shown for normal mode only. The empty request list below
        // proves that the loader was not even asked for its strings.
        QVERIFY(rig->view.productId.isEmpty());
        QVERIFY(rig->backend->stringRequests(fake).empty());
    }

    void notTheController_data() {
        QTest::addColumn<int>("vendorId");
        QTest::addColumn<int>("normalVid");
        QTest::newRow("third vendor ID") << int(kAltVid) << int(kNormalVid);
        QTest::newRow("other vendor ID") << int(kOtherVid) << int(kNormalVid);
        // A NormalVid of -1 matches no device, not even one with the default ID.
        QTest::newRow("NormalVid -1") << int(kNormalVid) << -1;
        // Guards the width of the comparison. Cut to 16 bits, -1 would become 0xFFFF and match
        // this device, and in the next row 0x10000 + kNormalVid would become kNormalVid. Both must
        // be compared as full ints.
        QTest::newRow("NormalVid 0xFFFF") << 0xFFFF << -1;
        QTest::newRow("NormalVid above 16 bits") << int(kNormalVid) << 0x10000 + int(kNormalVid);
    }
    void notTheController() {
        QFETCH(int, vendorId);
        QFETCH(int, normalVid);
        auto rig = makeRig();
        rig->state.NormalVid = normalVid;
        rig->state.AutoStartIsp = rig->state.PendingRescan = true;
        const FakePtr fake = rig->backend->plug(static_cast<std::uint16_t>(vendorId), 7);
        rig->rescan();

        const DevicePtr dev = listed(*rig, fake);
        QVERIFY(dev);
        QVERIFY(!dev->isClaimed());
        QCOMPARE(dev->userTag(), 0);
        QVERIFY(rig->state.NormalDev == nullptr);
        QVERIFY(rig->state.LoaderDev == nullptr);
        QCOMPARE(rig->view.lamp, Lamp::None);
        QVERIFY(rig->view.productId.isEmpty());
        // A device that is not the controller must not use up the flags: the automatic start and
        // the pending rescan are still waiting for the real one.
        QVERIFY(rig->state.AutoStartIsp);
        QVERIFY(rig->state.PendingRescan);
        QCOMPARE(rig->updates, 0);
    }

    void readyReport_data() {
        QTest::addColumn<QByteArray>("earlier");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QByteArray>("buffer"); // the start of DataBuf afterwards

        const QByteArray none;
        // The lengths are given because the data holds zero bytes; without them QByteArray would
        // stop at the first one and these payloads would be empty.
        QTest::newRow("ready") << none << true << QByteArray("\x00\x03\x09", 3) << true
                               << QByteArray("\x00\x03\x09", 3);
        QTest::newRow("not ready")
            << none << true << QByteArray("\x03\x02", 2) << false << QByteArray("\x03\x02", 2);
        // The payload overwrites only the front of DataBuf, and byte 1 is judged in the buffer
        // afterwards, not in the payload. Here 07 over 00 03 05 gives 07 03 05, and the 03 left
        // from the earlier report still counts as ready.
        QTest::newRow("short, earlier byte 1 ready")
            << QByteArray("\x00\x03\x05", 3) << true << QByteArray("\x07", 1) << true
            << QByteArray("\x07\x03\x05", 3);
        // An empty payload copies nothing, yet the check still runs on what the buffer holds, so
        // 00 03 from before makes the device ready.
        QTest::newRow("empty, earlier byte 1 ready")
            << QByteArray("\x00\x03", 2) << true << QByteArray() << true
            << QByteArray("\x00\x03", 2);
        QTest::newRow("short, earlier byte 1 not ready")
            << QByteArray("\x00\x02", 2) << true << QByteArray("\x03", 1) << false
            << QByteArray("\x03\x02", 2);
        // With reports off the payload is dropped before the copy: the buffer keeps 00 02, though
        // 00 03 would have meant ready.
        QTest::newRow("reports not enabled")
            << QByteArray("\x00\x02", 2) << false << QByteArray("\x00\x03", 2) << false
            << QByteArray("\x00\x02", 2);

        // Seventy bytes, the last six of them 0xEE. The first 64 are numbered by position so that
        // a shifted copy shows, except byte 1, which takes the ready code. Exactly those 64 may
        // reach the buffer.
        QByteArray longPayload(70, '\xEE');
        for (int i = 0; i < 64; ++i)
            longPayload[i] = char(i);
        longPayload[1] = char(kReadyCode);
        QTest::newRow("longer than 64 is cut")
            << none << true << longPayload << true << longPayload.left(64);
    }
    void readyReport() {
        QFETCH(QByteArray, earlier);
        QFETCH(bool, enabled);
        QFETCH(QByteArray, payload);
        QFETCH(bool, ready);
        QFETCH(QByteArray, buffer);
        auto rig = makeRig();
        // The sender is a device that the walk leaves unclaimed, so no reader of its own adds
        // reports and DataBuf changes only through the direct calls below.
        rig->backend->plug(kOtherVid, 1);
        rig->rescan();
        devicelink::HidDevice& sender = *rig->deviceList.devices().front();

        // On for the earlier report whatever the row says, as it would otherwise not reach the
        // buffer. The row's own setting follows just before the payload under test.
        rig->state.DataEnabled = true;
        if (!earlier.isEmpty()) {
            rig->discovery.handleInputReport(sender, 0, bytes(earlier));
            // Only what the payload under test does counts.
            rig->state.DeviceReady = rig->view.online = rig->view.downloadEnabled = false;
        }
        rig->state.DataEnabled = enabled;
        rig->discovery.handleInputReport(sender, 0, bytes(payload));

        QCOMPARE(rig->state.DeviceReady, ready);
        QCOMPARE(rig->view.online, ready);
        QCOMPARE(rig->view.downloadEnabled, ready);
        const auto& buf = rig->state.DataBuf;
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(buf.data()), buffer.size()), buffer);
        // Nothing past what the reports wrote.
        for (std::size_t i = buffer.size(); i < buf.size(); ++i)
            QCOMPARE(buf[i], std::uint8_t(0));
    }

    void laterReportsNeverClearReadiness() {
        auto rig = makeRig();
        rig->backend->plug(kOtherVid, 1);
        rig->rescan();
        devicelink::HidDevice& sender = *rig->deviceList.devices().front();
        rig->state.DataEnabled = true;
        rig->discovery.handleInputReport(sender, 0, bytes(QByteArray("\x00\x03", 2)));
        // Byte 1 is now 01, which would not make a device ready. It does replace the 03 in the
        // buffer, as the last check shows, but the three flags stay set: a report can only raise
        // readiness.
        rig->discovery.handleInputReport(sender, 0, bytes(QByteArray("\x00\x01", 2)));
        QVERIFY(rig->state.DeviceReady);
        QVERIFY(rig->view.online);
        QVERIFY(rig->view.downloadEnabled);
        QCOMPARE(rig->state.DataBuf[1], std::uint8_t(1));
    }

    void unplug_data() {
        QTest::addColumn<bool>("normal"); // a normal-mode device is claimed
        QTest::addColumn<bool>("loader"); // a loader-mode device is claimed
        QTest::addColumn<Vanishing>("gone");
        QTest::addColumn<bool>("released"); // the claimed devices are let go
        QTest::addColumn<bool>("offline");  // as after a loader-mode unplug

        QTest::newRow("normal-mode device") << true << false << Vanishing::Normal << true << false;
        QTest::newRow("loader-mode device") << false << true << Vanishing::Loader << true << true;
        QTest::newRow("both set, loader vanishes")
            << true << true << Vanishing::Loader << true << true;
        QTest::newRow("untagged, third vendor ID")
            << true << true << Vanishing::Alt << false << false;
        QTest::newRow("tagged, third vendor ID")
            << true << true << Vanishing::AltTagged << true << true;
        QTest::newRow("tagged, other vendor ID")
            << true << true << Vanishing::Other << false << false;
        QTest::newRow("tagged, NormalVid changed since")
            << true << false << Vanishing::NormalAfterVidChange << false << false;
    }
    void unplug() {
        QFETCH(bool, normal);
        QFETCH(bool, loader);
        QFETCH(Vanishing, gone);
        QFETCH(bool, released);
        QFETCH(bool, offline);
        auto rig = makeRig();
        FakePtr normalFake, loaderFake;
        if (normal)
            normalFake = rig->backend->plug(kNormalVid, 1, {{200, kVersionText}});
        if (loader)
            loaderFake = rig->backend->plug(kLoaderVid, 2);
        const FakePtr altFake = rig->backend->plug(kAltVid, 3);
        const FakePtr otherFake = rig->backend->plug(kOtherVid, 4);
        rig->rescan();
        listed(*rig, otherFake)->setUserTag(kDeviceTag);
        if (gone == Vanishing::AltTagged)
            listed(*rig, altFake)->setUserTag(kDeviceTag);
        const DevicePtr normalDev = rig->state.NormalDev;
        const DevicePtr loaderDev = rig->state.LoaderDev;
        QCOMPARE(normalDev != nullptr, normal);
        QCOMPARE(loaderDev != nullptr, loader);

        // What an update in progress would show.
        auto& s = rig->state;
        auto& c = rig->view;
        s.DeviceReady = s.LoaderOnline = s.PendingRescan = true;
        s.AutoStartIsp = false;
        c.online = c.downloadEnabled = true;
        c.stage = QStringLiteral("Write...");
        c.progressMinimum = 0x0600;
        c.progressMaximum = 0x3DFF;
        c.progressPosition = 0x1000;
        const Lamp lampBefore = c.lamp;

        const bool normalGoes =
            gone == Vanishing::Normal || gone == Vanishing::NormalAfterVidChange;
        const FakePtr vanishing = normalGoes                  ? normalFake
                                  : gone == Vanishing::Loader ? loaderFake
                                  : gone == Vanishing::Alt || gone == Vanishing::AltTagged
                                      ? altFake
                                      : otherFake;
        if (gone == Vanishing::NormalAfterVidChange)
            s.NormalVid = -1;
        // Only the unplug handler: no walk after it takes a device again.
        rig->deviceList.onDeviceChange = nullptr;
        rig->backend->unplug(vanishing);
        rig->rescan();

        QVERIFY(s.DataEnabled == normal); // never cleared by an unplug
        QVERIFY(s.LoaderOnline);
        QVERIFY(s.PendingRescan);
        if (!released) {
            QCOMPARE(s.NormalDev, normalDev);
            QCOMPARE(s.LoaderDev, loaderDev);
            QVERIFY(!normalDev || vanishing == normalFake || !normalDev->isGone());
            QVERIFY(!loaderDev || vanishing == loaderFake || !loaderDev->isGone());
            QCOMPARE(c.lamp, lampBefore);
            QCOMPARE(c.connectText, QStringLiteral("  Connected"));
            QVERIFY(s.DeviceReady && c.online && c.downloadEnabled);
            QCOMPARE(c.stage, QStringLiteral("Write..."));
            QCOMPARE(c.shownProgress(), 0x1000);
            return;
        }
        QVERIFY(s.NormalDev == nullptr);
        QVERIFY(s.LoaderDev == nullptr);
        QVERIFY(!normalDev || normalDev->isGone());
        QVERIFY(!loaderDev || loaderDev->isGone());
        QCOMPARE(c.lamp, Lamp::None);
        QCOMPARE(c.connectText, QStringLiteral("DisConnected"));
        QVERIFY(!s.DeviceReady);
        QCOMPARE(c.shownProgress(), 0x0600);
        QCOMPARE(c.stage, QStringLiteral(" "));
        QCOMPARE(c.deviceVersion, QStringLiteral(" "));
        QVERIFY(!c.downloadEnabled);
        QCOMPARE(c.online, !offline);
        QCOMPARE(s.AutoStartIsp, offline);
        // A released device still plugged in is listed again untagged, so
        // its own later unplug changes nothing.
        const FakePtr stayed = normalGoes ? loaderFake : normalFake;
        if (stayed) {
            const DevicePtr fresh = listed(*rig, stayed);
            QVERIFY(fresh);
            QCOMPARE(fresh->userTag(), 0);
        }
    }

    void handlersHandlePendingMessagesFirst_data() {
        QTest::addColumn<QString>("handler");
        QTest::newRow("arrival") << QString("arrival");
        QTest::newRow("enumerate") << QString("enumerate");
        QTest::newRow("unplug") << QString("unplug");
    }
    void handlersHandlePendingMessagesFirst() {
        QFETCH(QString, handler);
        auto rig = makeRig();
        rig->backend->plug(kOtherVid, 1);
        rig->rescan();
        const DevicePtr dev = rig->deviceList.devices().front();
        bool ran = false;
        // A queued call waits in the event queue until someone handles events. The handlers are
        // called directly and the test runs no loop itself, so `ran` can only turn true inside the
        // handler.
        QMetaObject::invokeMethod(
            &rig->deviceList, [&] { ran = true; }, Qt::QueuedConnection);
        if (handler == "arrival")
            rig->discovery.handleArrival(dev);
        else if (handler == "enumerate")
            QVERIFY(rig->discovery.handleEnumerate(dev, 0));
        else
            rig->discovery.handleUnplug(dev);
        QVERIFY(ran);
    }

    // Messages handled at the start of a walk step can rescan under it.
    void rescanWhileWalkStepStarts_data() {
        // When the earlier device goes, the controller moves from index 1 to 0 and must still be
        // taken, so the index handed to the handler cannot be relied on after events were handled.
        // When the controller itself goes, it must not be claimed.
        QTest::addColumn<bool>("walkedVanishes");
        QTest::addColumn<bool>("taken");
        QTest::newRow("an earlier device vanishes") << false << true;
        QTest::newRow("the walked device vanishes") << true << false;
    }
    void rescanWhileWalkStepStarts() {
        QFETCH(bool, walkedVanishes);
        QFETCH(bool, taken);
        auto rig = makeRig();
        const FakePtr earlier = rig->backend->plug(kOtherVid, 1);
        const FakePtr controller = rig->backend->plug(kNormalVid, 2, {{200, kVersionText}});
        rig->deviceList.onDeviceChange = nullptr; // listed, not walked
        rig->rescan();
        const DevicePtr dev = listed(*rig, controller);
        // Pins the starting point: the controller has to sit behind the other device, or removing
        // that one would not shift it.
        QCOMPARE(rig->deviceList.devices().at(1), dev);

        QMetaObject::invokeMethod(
            &rig->deviceList,
            [&] {
                rig->backend->unplug(walkedVanishes ? controller : earlier);
                rig->rescan();
            },
            Qt::QueuedConnection);
        // The queued rescan runs during this call, after index 1 was passed in. The step reports
        // true in both cases, also when its device has vanished.
        QVERIFY(rig->discovery.handleEnumerate(dev, 1));

        QCOMPARE(rig->state.NormalDev == dev, taken);
        QCOMPARE(dev->isClaimed(), taken);
        QCOMPARE(rig->view.lamp, taken ? Lamp::Normal : Lamp::None);
        if (taken)
            QCOMPARE(rig->view.deviceVersion, QStringLiteral("1.23"));
        else
            QVERIFY(rig->state.NormalDev == nullptr);
    }

    void enterLoaderRequest_data() {
        QTest::addColumn<int>("vendorId");
        QTest::addColumn<bool>("setAsNormalDev");
        QTest::addColumn<int>("normalVid");
        QTest::addColumn<bool>("requested");
        QTest::newRow("normal-mode device") << int(kNormalVid) << true << int(kNormalVid) << true;
        // The third vendor ID is accepted for the request although a walk does not claim such a
        // device; the loader's ID is refused even when NormalDev holds it.
        QTest::newRow("third vendor ID") << int(kAltVid) << true << int(kNormalVid) << true;
        QTest::newRow("NormalDev unset") << int(kNormalVid) << false << int(kNormalVid) << false;
        QTest::newRow("loader vendor ID") << int(kLoaderVid) << true << int(kNormalVid) << false;
        QTest::newRow("NormalVid changed") << int(kNormalVid) << true << -1 << false;
    }
    void enterLoaderRequest() {
        QFETCH(int, vendorId);
        QFETCH(bool, setAsNormalDev);
        QFETCH(int, normalVid);
        QFETCH(bool, requested);
        auto rig = makeRig();
        // Listed but not walked: the test decides what NormalDev is.
        const FakePtr fake = rig->backend->plug(static_cast<std::uint16_t>(vendorId), 1);
        // With no enumerate callback the walk claims nothing and reads no version, so the request
        // list at the end holds the enter-loader string or nothing.
        rig->deviceList.onEnumerate = nullptr;
        rig->rescan();
        DevicePtr dev = listed(*rig, fake);
        // Index 0 is the only device plugged. claimAt takes the pointer by reference and fills it
        // in, which is why `dev` is not const.
        QVERIFY(rig->deviceList.claimAt(0, dev));
        if (setAsNormalDev)
            rig->state.NormalDev = dev;
        rig->state.NormalVid = normalVid;

        rig->discovery.requestLoader();

        const std::vector<std::uint8_t> expected =
            requested ? std::vector<std::uint8_t>{kEnterLoaderStringIndex}
                      : std::vector<std::uint8_t>{};
        QCOMPARE(rig->backend->stringRequests(fake), expected);
        // The rig's destructor releases only what NormalDev and LoaderDev hold; a device claimed
        // outside them has to be let go here, or its reader would outlive the test.
        if (!setAsNormalDev)
            dev->release();
    }

    // A walk between DOWNLOAD's request and the restart passes the claimed
    // device again. The listing may still hold it after it has left for its
    // loader, so its display is refreshed and DOWNLOAD's automatic start and
    // forced rescan stay pending.
    void walkOfClaimedDeviceKeepsTheAutomaticStart() {
        auto rig = makeRig();
        const FakePtr fake = rig->backend->plug(kNormalVid, 1, {{200, kVersionText}});
        rig->rescan();
        const DevicePtr dev = rig->state.NormalDev;
        QVERIFY(dev);
        rig->view.productId.clear();
        rig->state.AutoStartIsp = rig->state.PendingRescan = true;

        rig->backend->plug(kOtherVid, 9); // an unrelated device comes
        rig->rescan();

        QCOMPARE(rig->state.NormalDev, dev);
        QVERIFY(dev->isClaimed());
        QCOMPARE(rig->view.productId, QStringLiteral("0001"));
        QVERIFY(rig->state.AutoStartIsp);
        QVERIFY(rig->state.PendingRescan);
    }

    // The listing still holds a device that has left the bus: its claim
    // finds it gone. The walk neither takes, tags, shows nor updates it, and
    // leaves DOWNLOAD's automatic start pending, so the loader that comes
    // next is updated.
    void walkedDeviceFoundGone_data() {
        QTest::addColumn<std::uint16_t>("vid");
        QTest::newRow("normal mode, after DOWNLOAD's request") << kNormalVid;
        QTest::newRow("loader, after its RESET") << kLoaderVid;
    }
    void walkedDeviceFoundGone() {
        QFETCH(std::uint16_t, vid);
        auto rig = makeRig();
        auto& s = rig->state;
        s.AutoStartIsp = s.PendingRescan = true;
        rig->view.stage = QStringLiteral("Entering ISP......");
        const FakePtr fake = rig->backend->plug(vid, 0x0ab, {{200, kVersionText}});
        fake->vanish(); // gone, and still listed
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^cannot claim .* \\(gone\\): "));
        rig->rescan();

        const DevicePtr dev = listed(*rig, fake);
        QVERIFY(dev);
        QVERIFY(!dev->isClaimed());
        QCOMPARE(dev->userTag(), 0);
        QVERIFY(s.NormalDev == nullptr && s.LoaderDev == nullptr);
        QCOMPARE(rig->updates, 0);
        QVERIFY(s.AutoStartIsp);
        QVERIFY(s.PendingRescan);
        QVERIFY(!s.LoaderOnline);
        QVERIFY(!s.DataEnabled);
        QCOMPARE(rig->view.lamp, Lamp::None);
        QVERIFY(rig->view.productId.isEmpty());
        QVERIFY(!rig->view.online);
        QCOMPARE(rig->view.stage, QStringLiteral("Entering ISP......"));
        QVERIFY(rig->backend->stringRequests(fake).empty());

        rig->backend->unplug(fake);
        const FakePtr loader = rig->backend->plug(kLoaderVid, 2);
        rig->rescan();
        QCOMPARE(rig->state.LoaderDev, listed(*rig, loader));
        QCOMPARE(rig->updates, 1);
    }

    // The listing held the normal-mode identity until after its loader was
    // taken: its removal lets the normal one go, and the loader (and an
    // update running on it) stays as it is shown.
    void normalRemovalAfterItsLoaderWasTaken() {
        auto rig = makeRig();
        const FakePtr normalFake = rig->backend->plug(kNormalVid, 1, {{200, kVersionText}});
        const FakePtr loaderFake = rig->backend->plug(kLoaderVid, 2);
        rig->rescan();
        const DevicePtr normalDev = rig->state.NormalDev;
        const DevicePtr loaderDev = rig->state.LoaderDev;
        QVERIFY(normalDev && loaderDev);
        rig->view.stage = QStringLiteral("Write...");

        rig->backend->unplug(normalFake);
        rig->rescan();

        QVERIFY(rig->state.NormalDev == nullptr);
        QVERIFY(normalDev->isGone());
        QCOMPARE(rig->state.LoaderDev, loaderDev);
        QVERIFY(loaderDev->isClaimed());
        QVERIFY(rig->state.LoaderOnline);
        QVERIFY(!rig->state.AutoStartIsp);
        QCOMPARE(rig->view.lamp, Lamp::Loader);
        QVERIFY(rig->view.online);
        QCOMPARE(rig->view.stage, QStringLiteral("Write..."));
        QCOMPARE(rig->updates, 0);
    }

    // A loader sent off by RESET (LoaderOnline cleared) that the listing
    // still holds: a walk passing it brings back neither its display nor
    // an update, whatever the automatic start says.
    void walkOfLoaderSentOffByReset() {
        auto rig = makeRig();
        rig->backend->plug(kLoaderVid, 2);
        rig->rescan();
        QVERIFY(rig->state.LoaderDev);
        rig->state.LoaderOnline = false;
        rig->state.AutoStartIsp = true;
        rig->view.online = false;
        rig->view.setConnection(Lamp::Normal, QStringLiteral("marker"));

        rig->backend->plug(kOtherVid, 9); // something else changes
        rig->rescan();

        QVERIFY(!rig->state.LoaderOnline);
        QVERIFY(!rig->view.online);
        QCOMPARE(rig->view.connectText, QStringLiteral("marker"));
        QCOMPARE(rig->updates, 0);
    }

    // A loader that cannot be opened is shown but not updated: the update
    // would only be refused. The automatic start waits for the walk that
    // claims it, once access is granted.
    void loaderThatCannotBeOpenedWaitsForItsClaim() {
        auto rig = makeRig();
        rig->state.AutoStartIsp = true;
        rig->backend->failOpens = 1000;
        rig->backend->failOpensWith = devicelink::OpenFailure::NoAccess;
        const FakePtr fake = rig->backend->plug(kLoaderVid, 2);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^cannot claim .* \\(no access\\): "));
        rig->rescan();
        QCOMPARE(rig->updates, 0);
        QVERIFY(rig->state.AutoStartIsp);
        QCOMPARE(rig->view.lamp, Lamp::Loader);

        rig->backend->failOpens = 0;
        rig->deviceList.walkDevices();
        QVERIFY(listed(*rig, fake)->isClaimed());
        QCOMPARE(rig->updates, 1);
        QVERIFY(!rig->state.AutoStartIsp);
    }

    void forcedRescanWalksNewDevices() {
        auto rig = makeRig();
        rig->rescan();
        // Plugged after the first scan and without the rig's own rescan, so only rescanDevices can
        // find it.
        rig->backend->plug(kLoaderVid, 2);
        rig->discovery.rescanDevices();
        QVERIFY(rig->state.LoaderDev);
        QCOMPARE(rig->view.lamp, Lamp::Loader);
    }

    // One controller of each mode is shown; a second one of the same mode is
    // left alone until the first goes.
    void secondControllerOfSameMode_data() {
        QTest::addColumn<int>("vendorId");
        QTest::newRow("normal mode") << int(kNormalVid);
        QTest::newRow("loader mode") << int(kLoaderVid);
    }
    void secondControllerOfSameMode() {
        QFETCH(int, vendorId);
        auto rig = makeRig();
        const auto vid = static_cast<std::uint16_t>(vendorId);
        // A reference into the state, so `held` follows each change the handlers make, while
        // firstDev is a copy that stays with the first controller.
        DevicePtr& held = vid == kNormalVid ? rig->state.NormalDev : rig->state.LoaderDev;
        const FakePtr first = rig->backend->plug(vid, 0x0001, {{200, kVersionText}});
        rig->rescan();
        const DevicePtr firstDev = held;
        QCOMPARE(firstDev, listed(*rig, first));

        rig->view.connectText = QStringLiteral("marker");
        // Its version would show as 9.99, so the 1.23 expected below tells that the display came
        // from the first controller.
        const FakePtr second = rig->backend->plug(vid, 0x0002, {{200, "ABCDEFGHIJK999"}});
        rig->rescan();
        const DevicePtr secondDev = listed(*rig, second);
        QCOMPARE(held, firstDev);
        QVERIFY(!secondDev->isClaimed());
        // Being untagged is what makes the second one's unplug harmless: the handler resets the
        // window for tagged devices only.
        QCOMPARE(secondDev->userTag(), 0);
        QVERIFY(rig->backend->stringRequests(second).empty());
        if (vid == kNormalVid) {
            // The walk passed the first again, so its display is back.
            QCOMPARE(rig->view.productId, QStringLiteral("0001"));
            QCOMPARE(rig->view.deviceVersion, QStringLiteral("1.23"));
        }

        // The second one's unplug leaves the shown one alone.
        rig->backend->unplug(second);
        rig->rescan();
        QCOMPARE(held, firstDev);
        QVERIFY(firstDev->isClaimed());
        QCOMPARE(rig->view.connectText, QStringLiteral("  Connected"));

        // When the shown one goes, a remaining one is taken in the same rescan.
        const FakePtr third = rig->backend->plug(vid, 0x0003);
        rig->rescan();
        // The first one's unplug must clear `held` before the walk reaches the third, all within
        // one rescan; in the other order the third would be passed over as a second controller.
        rig->backend->unplug(first);
        rig->rescan();
        QVERIFY(firstDev->isGone());
        QCOMPARE(held, listed(*rig, third));
        QVERIFY(held->isClaimed());
        QCOMPARE(held->userTag(), kDeviceTag);
        QCOMPARE(rig->view.connectText, QStringLiteral("  Connected"));
    }
};

// Runs the tests under a QCoreApplication, which the timers and queued calls need, without a
// display. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(DiscoveryTest)
#include "tst_discovery.moc"
