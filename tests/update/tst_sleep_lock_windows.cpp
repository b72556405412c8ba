// The sleep lock on Windows, through the system's own state: while ports
// are held the thread keeps the system required (SetThreadExecutionState),
// a new set of ports keeps it without a gap, and the last port's end lets
// it go, as does the lock's end.
#include "update/sleep_inhibitor.h"

#include <QTest>

#include <windows.h>

using quelmar::update::SleepInhibitor;
using quelmar::update::SleepRefusal;

namespace {

// The thread's execution state now, asked without changing it: the call
// answers with the state it replaces, which is then put back.
EXECUTION_STATE stateNow() {
    const EXECUTION_STATE before = ::SetThreadExecutionState(ES_CONTINUOUS);
    ::SetThreadExecutionState(before);
    return before;
}

// Kept required from now on, not only the idle timer reset once.
bool systemRequired() {
    constexpr EXECUTION_STATE kHeld = ES_CONTINUOUS | ES_SYSTEM_REQUIRED;
    return (stateNow() & kHeld) == kHeld;
}

} // namespace

class TestSleepLockWindows : public QObject {
    Q_OBJECT
private slots:
    void heldWhilePortsAreUnderWay() {
        SleepInhibitor lock(QStringLiteral("quelmar-d115-cli"));
        bool refused = false;
        lock.unavailable = [&](const SleepRefusal&) {
            refused = true;
        };
        QVERIFY(!systemRequired());
        lock.hold({QStringLiteral("pci1400-2")});
        QVERIFY(lock.held());
        QVERIFY(systemRequired());
        lock.hold({QStringLiteral("pci1400-2"), QStringLiteral("pci1400-3")});
        QVERIFY(systemRequired());
        lock.hold({});
        QVERIFY(!lock.held());
        QVERIFY(!systemRequired());
        QVERIFY(!refused);
    }

    void endOfTheLockLetsGo() {
        {
            SleepInhibitor lock(QStringLiteral("quelmar-d115-station"));
            lock.hold({QStringLiteral("pci1400-4")});
            QVERIFY(systemRequired());
        }
        QVERIFY(!systemRequired());
    }

    void reasonNamesThePorts() {
        QCOMPARE(SleepInhibitor::reasonFor({QStringLiteral("pci1400-2")}),
                 QStringLiteral("Updating the controller firmware at USB port pci1400-2"));
    }
};

QTEST_GUILESS_MAIN(TestSleepLockWindows)
#include "tst_sleep_lock_windows.moc"
