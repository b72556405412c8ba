// The window's update holds off sleep and shutdown while it writes: against
// a logind mock on a private system bus, the lock is taken with
// "sleep:shutdown" and a reason that names the controller's port, and is
// gone once the update has its verdict.
#include "support/logind_mock.h"
#include "update_rig.h"

#include <QCoreApplication>
#include <QTest>

using namespace quelmar;
using namespace quelmar::testing;

Q_DECLARE_METATYPE(quelmar::sim::Scenario)

namespace {
const sim::Scenario kLoader{sim::Mode::Loader, sim::Fault::None};
const sim::Scenario kVerifyFails{sim::Mode::Loader, sim::Fault::BadVerify};
} // namespace

class TestUpdateSleepLock : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lockLastsFromTheStartToTheVerdict_data();
    void lockLastsFromTheStartToTheVerdict();

private:
    LogindMock logind_;
};

void TestUpdateSleepLock::initTestCase() {
    const QString error = logind_.start(true);
    if (!error.isEmpty())
        QFAIL(qPrintable(error));
    // Before anything here opens the system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            logind_.environment({}).value("DBUS_SYSTEM_BUS_ADDRESS").toUtf8());
}

void TestUpdateSleepLock::lockLastsFromTheStartToTheVerdict_data() {
    QTest::addColumn<sim::Scenario>("scenario");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("verified") << kLoader << "ISP OK";
    QTest::newRow("verify fails") << kVerifyFails << "ISP fail";
}

void TestUpdateSleepLock::lockLastsFromTheStartToTheVerdict() {
    QFETCH(sim::Scenario, scenario);
    QFETCH(QString, verdict);
    RecordingWindowView view;
    view.pumpEvents = true;
    std::vector<Inhibitor> seen;
    view.onTick = [&] {
        for (const Inhibitor& i : logind_.inhibitors())
            seen.push_back(i);
    };
    QString notHeld;
    UpdateRig rig(scenario, &view);
    rig.updater.sleepNotHeldOff = [&](const quelmar::update::SleepRefusal& why) {
        notHeld = why.errorName + QStringLiteral(": ") + why.errorMessage;
    };
    rig.updater.runUpdate();
    QVERIFY(view.messages.contains(verdict));
    QVERIFY2(notHeld.isEmpty(), qPrintable(notHeld));
    QVERIFY(!seen.empty());
    for (const Inhibitor& i : seen) {
        QCOMPARE(i.what, QString("sleep:shutdown"));
        QCOMPARE(i.who, QCoreApplication::applicationName());
        QCOMPARE(i.why, QString("Updating the controller firmware at USB port 0-1"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(logind_.inhibitors().empty(), 10000);
}

QTEST_GUILESS_MAIN(TestUpdateSleepLock)
#include "tst_update_sleep_lock.moc"
