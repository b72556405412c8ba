// Whole flows through the real window and the simulated controller, with the
// window's real ticks: the controller found and ready, DOWNLOAD into the
// loader and the update to "ISP OK", and a loader present at start updated
// without a click. A full update takes about 15 s.
#include "window_rig.h"

#include "app/shape_widget.h"
#include "core/firmware_layout.h"
#include "core/port_lock.h"
#include "core/timing.h"
#include "sequence/window_host.h"
#include "sequence/window_words.h"
#include "simulator/controller_model.h"
#include "support/state_home.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using namespace quelmar::app;
using quelmar::testing::textColor;
using quelmar::testing::WindowRig;

namespace {

constexpr int kFoundTimeoutMs = 20000;
constexpr int kUpdateTimeoutMs = 90000;

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// What the window showed while the "ISP OK" box was open, before the reset.
struct AtIspOk {
    bool seen = false;
    QColor lamp;
    QString connection;
    QColor connectionColour;
    QString status;
    QColor statusColour;
    QString stage;
    int progress = -1;
    int progressMax = -1;
};

void recordAtIspOk(WindowRig& rig, AtIspOk& at) {
    rig.form->messageBoxHook = [&rig, &at](const QString& text) {
        rig.messages << text;
        if (text != QLatin1String("ISP OK"))
            return;
        TForm1& form = *rig.form;
        at.seen = true;
        at.lamp = form.Shape1->brushColor();
        at.connection = form.lConnect->text();
        at.connectionColour = textColor(form.lConnect);
        at.status = form.DeviceStauts->text();
        at.statusColour = textColor(form.DeviceStauts);
        at.stage = form.Label4->text();
        at.progress = form.ProgressBar1->value();
        at.progressMax = form.ProgressBar1->maximum();
    };
}

void verifyLoaderWasClaimedAndUpdated(const AtIspOk& at) {
    QVERIFY(at.seen);
    QCOMPARE(at.lamp, kRed);
    QCOMPARE(at.connection, QString("  Connected"));
    QCOMPARE(at.connectionColour, kRed);
    QCOMPARE(at.status, QString("ONLINE"));
    QCOMPARE(at.statusColour, kGreen);
    QCOMPARE(at.stage, QString("Verify..."));
    QCOMPARE(at.progress, at.progressMax);
}

// The controller back in normal mode, carrying the image's firmware.
void verifyBackInNormalModeWithNewFirmware(TForm1& form) {
    QTRY_COMPARE_WITH_TIMEOUT(form.DevVer->text(), form.ISPVer->text(), kFoundTimeoutMs);
    QCOMPARE(form.DevVer->text(), QString("2.07"));
    QTRY_COMPARE_WITH_TIMEOUT(form.DeviceStauts->text(), QString("ONLINE"), kFoundTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(form.BeginISP->isEnabled(), kFoundTimeoutMs);
    QCOMPARE(textColor(form.DeviceStauts), kGreen);
    QCOMPARE(form.Shape1->brushColor(), kBlue);
    QVERIFY(form.appState().NormalDev);
    QVERIFY(!form.appState().LoaderDev);
}

// The normal-mode controller found and ready, before DOWNLOAD.
void verifyReadyInNormalMode(TForm1& form) {
    QCOMPARE(form.DeviceStauts->text(), QString("OFFLINE"));
    QTRY_COMPARE_WITH_TIMEOUT(form.DeviceStauts->text(), QString("ONLINE"), kFoundTimeoutMs);
    QCOMPARE(textColor(form.DeviceStauts), kGreen);
    QVERIFY(form.BeginISP->isEnabled());
    QCOMPARE(form.Edit3->text(),
             QString::number(sim::kNormalProductId, 16).toUpper().rightJustified(4, '0'));
    QCOMPARE(form.DevVer->text(), QString("2.05"));
    QCOMPARE(form.Shape1->brushColor(), kBlue);
    QCOMPARE(form.lConnect->text(), QString("  Connected"));
}

} // namespace

class TestWindowFlows : public QObject {
    Q_OBJECT
private slots:
    void updatesTheController_data();
    void updatesTheController();
    void loaderBackDuringFailBoxIsUpdatedAfterIt();
    void controllerWithoutAccessIsNamed();
    void controllerThatNeverRestarts();
};

void TestWindowFlows::updatesTheController_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("throughDownload");
    QTest::newRow("normal controller, DOWNLOAD") << "normal" << true;
    QTest::newRow("loader present at start, no click") << "loader" << false;
}

void TestWindowFlows::updatesTheController() {
    QFETCH(QString, scenario);
    QFETCH(bool, throughDownload);
    WindowRig rig(qPrintable(scenario));
    TForm1& form = *rig.form;
    AtIspOk atIspOk;
    recordAtIspOk(rig, atIspOk);
    form.show();

    if (throughDownload) {
        verifyReadyInNormalMode(form);
        QTest::mouseClick(form.BeginISP, Qt::LeftButton);
        QCOMPARE(form.Label4->text(), QString("Entering ISP......"));
        QCOMPARE(form.ProgressBar1->value(), 250);
    }

    QTRY_VERIFY_WITH_TIMEOUT(atIspOk.seen, kUpdateTimeoutMs);
    verifyLoaderWasClaimedAndUpdated(atIspOk);
    verifyBackInNormalModeWithNewFirmware(form);
    QCOMPARE(rig.messages, QStringList{"ISP OK"});
}

// The loader drops off in the data phase and is back in loader mode while
// "ISP fail" is still open. Closing the box starts its update at once, not
// inside the box, and the update writes the keep block from the journal.
void TestWindowFlows::loaderBackDuringFailBoxIsUpdatedAfterIt() {
    testing::ScopedStateHome home;
    QVERIFY(home.isValid());
    WindowRig rig("loader");
    // Output 104: the keep-block READ, ERASE, WRITE, then data block 100.
    rig.sim->withModel([](sim::ControllerModel& m) { m.setDropOff(4 + 100, true); });
    TForm1& form = *rig.form;
    std::size_t sentWhenBoxShown = 0;
    std::size_t sentWhenBoxClosed = 0;
    bool boxClosed = false;
    QElapsedTimer sinceBoxClosed;
    qint64 firstReportAfterBoxMs = -1;
    QString stageAtIspOk;
    form.messageBoxHook = [&](const QString& text) {
        rig.messages << text;
        if (text == QLatin1String("ISP OK")) {
            stageAtIspOk = form.Label4->text();
            return;
        }
        sentWhenBoxShown = rig.sim->exchanges().size();
        // Keep the box open until the loader is back and its notices are in.
        QTRY_COMPARE_WITH_TIMEOUT(rig.sim->mode(), sim::Mode::Loader, kFoundTimeoutMs);
        QTest::qWait(1000);
        sentWhenBoxClosed = rig.sim->exchanges().size();
        boxClosed = true;
        sinceBoxClosed.start();
    };
    // The next update runs inside event handling, with timers firing in its
    // waits: a timer sees its first report.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (boxClosed && firstReportAfterBoxMs < 0 &&
            rig.sim->exchanges().size() > sentWhenBoxClosed)
            firstReportAfterBoxMs = sinceBoxClosed.elapsed();
    });
    watch.start(10);
    form.show();

    QTRY_COMPARE_WITH_TIMEOUT(rig.messages, QStringList({"ISP fail", "ISP OK"}),
                              2 * kUpdateTimeoutMs);
    // Nothing was sent while the box was open; the update began right after
    // it, by itself (no re-plug, no click).
    QVERIFY(boxClosed);
    QCOMPARE(sentWhenBoxClosed, sentWhenBoxShown);
    QVERIFY2(firstReportAfterBoxMs >= 0 && firstReportAfterBoxMs < 10000,
             qPrintable(QString::number(firstReportAfterBoxMs)));
    QCOMPARE(stageAtIspOk, QString("Keep block restored from journal"));
    sim::Flash flash{};
    rig.sim->withModel([&](sim::ControllerModel& m) { flash = m.flash(); });
    const sim::Flash factory = sim::factoryFlash();
    QVERIFY(std::equal(flash.begin() + kKeepBlock, flash.begin() + kKeepBlock + kBlockSize,
                       factory.begin() + kKeepBlock));
    verifyBackInNormalModeWithNewFirmware(form);
}

// Present but not to be opened: Label4 says what to do while it is there;
// plugged in again once access is granted, it is claimed and the words go.
void TestWindowFlows::controllerWithoutAccessIsNamed() {
    WindowRig rig("no-access");
    TForm1& form = *rig.form;
    form.show();
    const QString noAccess = QStringLiteral("No access to the controller: install the udev rules");
    QTRY_COMPARE_WITH_TIMEOUT(form.Label4->text(), noAccess, kFoundTimeoutMs);
    QTest::qWait(1000);
    QCOMPARE(form.Label4->text(), noAccess);
    QCOMPARE(form.DeviceStauts->text(), QString("OFFLINE"));
    QVERIFY(!form.BeginISP->isEnabled());

    rig.sim->unplug();
    rig.sim->setOpenRefused(0, false);
    rig.sim->plug(sim::Mode::Normal);
    QTRY_COMPARE_WITH_TIMEOUT(form.DeviceStauts->text(), QString("ONLINE"), kFoundTimeoutMs);
    QVERIFY(form.Label4->text().trimmed().isEmpty());
    QVERIFY(rig.messages.isEmpty());
}

// DOWNLOAD on a controller that ignores the request: after the loader wait
// the window says so, empties the bar and lets the port go; DOWNLOAD,
// enabled again by the controller's ready reports, asks once more.
void TestWindowFlows::controllerThatNeverRestarts() {
    WindowRig rig("stuck");
    TForm1& form = *rig.form;
    form.show();
    verifyReadyInNormalMode(form);
    const std::string port = sim::SimBackend::portOf(0);

    QTest::mouseClick(form.BeginISP, Qt::LeftButton);
    QCOMPARE(form.Label4->text(), QString("Entering ISP......"));
    QVERIFY(!form.BeginISP->isEnabled());
    QVERIFY(core::portLockHolder(port));

    const int waitMs = static_cast<int>(timing::kLoaderWait.count()) + kFoundTimeoutMs;
    QTRY_COMPARE_WITH_TIMEOUT(form.Label4->text(), sequence::noLoaderStage(), waitMs);
    QCOMPARE(form.ProgressBar1->value(), form.ProgressBar1->minimum());
    QVERIFY(!core::portLockHolder(port));
    QVERIFY(rig.messages.isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(form.BeginISP->isEnabled(), kFoundTimeoutMs);
    QTest::mouseClick(form.BeginISP, Qt::LeftButton);
    QCOMPARE(form.Label4->text(), QString("Entering ISP......"));
    QVERIFY(core::portLockHolder(port));
}

QTEST_MAIN(TestWindowFlows)
#include "tst_window_flows.moc"
