// Which old journal entries an update leaves in place: every controller
// present, in any of its identities, and every port held by a program. The
// gang and the window ask the same question and get the same answer.
#include "core/port_lock.h"
#include "core/timing.h"
#include "devicelink/hid_device_list.h"
#include "support/scripted_loader.h"
#include "support/state_home.h"
#include "update/firmware_image.h"
#include "update/gang.h"
#include "update/journal_spare.h"

#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <chrono>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::testing;

namespace {

constexpr std::uint16_t kOtherVid = 0x1234;

std::int64_t oldTime() {
    using namespace std::chrono_literals;
    return journalNow() -
           std::chrono::duration_cast<std::chrono::seconds>(timing::kJournalMaxAge + 24h).count();
}

// An entry older than the journal keeps, by its field and its file time.
void saveOldEntry(const ScopedStateHome& home, const std::string& port) {
    JournalEntry entry{port, kScriptedLoaderVid, kScriptedLoaderPid, oldTime(), {}, {}};
    entry.bytes.fill(0x42);
    std::string error;
    QVERIFY2(KeepBlockJournal().save(entry, error), error.c_str());
    QFile file(home.journalDir() + "/keep-block-" + QString::fromStdString(port));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(oldTime()),
                             QFileDevice::FileModificationTime));
}

class QuietObserver : public GangObserver {
public:
    bool updating = false;
    bool ended = false;
    void unitPlugged(const std::string&, UnitMode, const QString&) override {}
    void unitClaimed(const std::string&, UnitMode, const QString&, const QString&) override {}
    void unitPhase(const std::string&, Phase phase) override {
        updating = updating || phase == Phase::Erase;
    }
    void unitProgress(const std::string&, double, double) override {}
    void unitNotice(const std::string&, const Notice&) override {}
    void unitCameBack(const std::string&, const QString&) override {}
    void unitResult(const UnitResult&) override { ended = true; }
    void runProblem(const RunProblem&) override {}
};

} // namespace

class JournalSpareTest : public QObject {
    Q_OBJECT
private slots:
    void controllersInEveryIdentityAreSpared_data();
    void controllersInEveryIdentityAreSpared();
    void heldPortsAreSparedUnderTheJournalsName();
    void gangSparesAControllerWithTheAlternativeId();
};

void JournalSpareTest::controllersInEveryIdentityAreSpared_data() {
    QTest::addColumn<int>("vendorId");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("spared");
    const ControllerIds ids;
    QTest::newRow("normal mode") << int(ids.normalVid) << "1-2"
                                 << "1-2";
    QTest::newRow("loader") << int(ids.loaderVid) << "1-3"
                            << "1-3";
    QTest::newRow("alternative ID") << int(ids.altVid) << "1-4"
                                    << "1-4";
    QTest::newRow("port unknown") << int(ids.loaderVid) << ""
                                  << "unknown-fake:0";
    QTest::newRow("another device") << int(kOtherVid) << "1-5"
                                    << "";
}

void JournalSpareTest::controllersInEveryIdentityAreSpared() {
    QFETCH(int, vendorId);
    QFETCH(QString, port);
    QFETCH(QString, spared);
    const ScopedStateHome home;
    auto owned = std::make_unique<FakeHidBackend>();
    FakeHidBackend& backend = *owned;
    devicelink::HidDeviceList hid(std::move(owned));
    backend.plug({"fake:0", static_cast<std::uint16_t>(vendorId), 0x0001, port.toStdString(), {}});
    hid.rescanNow();

    JournalSpare spare;
    spare.addControllers(hid.devices(), ControllerIds{});

    const std::set<std::string> expected =
        spared.isEmpty() ? std::set<std::string>{} : std::set<std::string>{spared.toStdString()};
    QCOMPARE(spare.names(), expected);
}

// A lock's file and the journal's entry carry one name, a port known only by
// its path included: the prune finds the held port's entry by it.
void JournalSpareTest::heldPortsAreSparedUnderTheJournalsName() {
    const ScopedStateHome home;
    const core::PortKey pathOnly("", "/dev/hidraw7");
    core::PortLockAttempt held = core::takePortLock(pathOnly, "other-updater");
    QCOMPARE(held.state, core::PortLockState::Taken);
    saveOldEntry(home, pathOnly.fileName());
    saveOldEntry(home, "9-9");

    const devicelink::DeviceInfo starting{
        "fake:1", kScriptedLoaderVid, kScriptedLoaderPid, "1-1", {}};
    pruneJournal(KeepBlockJournal(), journalNow(), JournalSpare(), starting);

    QVERIFY(KeepBlockJournal().find(pathOnly.fileName()));
    QVERIFY(!KeepBlockJournal().find("9-9"));
}

// A controller showing the alternative vendor ID is a controller present:
// the gang's prune, starting another unit's update, leaves its entry alone.
void JournalSpareTest::gangSparesAControllerWithTheAlternativeId() {
    const ScopedStateHome home;
    saveOldEntry(home, "9-2");
    saveOldEntry(home, "9-3");
    auto owned = std::make_unique<FakeHidBackend>();
    FakeHidBackend& backend = *owned;
    ScriptedLoader loader(backend, "1-4");
    loader.plug();
    backend.plug({"fake:alt", config::kAltVid, 0x0001, "9-2", {}});
    devicelink::HidDeviceList hid(std::move(owned));
    std::array<std::uint8_t, kFwSize> image{};
    prepareImage(image, true);

    QuietObserver observer;
    GangSettings settings;
    settings.speed = 10;
    settings.normalVid = kScriptedNormalVid;
    settings.loaderVid = kScriptedLoaderVid;
    Gang gang(hid, observer, image, QStringLiteral("9.99"), settings);
    gang.start();
    // The prune runs before the unit's first exchange.
    QTRY_VERIFY_WITH_TIMEOUT(observer.updating || observer.ended, 20000);

    QVERIFY(KeepBlockJournal().find("9-2"));
    QVERIFY(!KeepBlockJournal().find("9-3"));
}

QTEST_GUILESS_MAIN(JournalSpareTest)
#include "tst_journal_spare.moc"
