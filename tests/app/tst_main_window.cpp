// The main window on its own: the look after start-up, the controls and
// their places, the VID key filter, the progress bar, message boxes, the
// paced wait and the deferred rescan.
#include "window_rig.h"

#include "app/form_logic.h"
#include "app/shape_widget.h"
#include "app/window_font.h"
#include "data/firmware_data.h"
#include "devicelink/hid_device_list.h"
#include "quelmar_config.h"
#include "sequence/service_functions.h"
#include "support/fake_hid_backend.h"
#include "update/firmware_image.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using namespace quelmar::app;
using quelmar::testing::FakeHidBackend;
using quelmar::testing::textColor;
using quelmar::testing::WindowRig;

// Qt Test runs the private slots in the order declared; a slot ending in _data fills a table
// first, and the slot of the same name then runs once per row. Every test builds its own window,
// so no form state passes between them, but the current directory and the clipboard belong to the
// process or the desktop and outlive a test.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startsUpAsWithoutController();
    void currentDirectoryIsTheProgramsDirectory();
    void controlsSitWhereTheLayoutPutsThem_data();
    void controlsSitWhereTheLayoutPutsThem();
    void captionsNeitherClipNorOverlap();
    void vidFieldTakesHexDigitsOnly_data();
    void vidFieldTakesHexDigitsOnly();
    void vidFieldDropsPasteShortcut();
    void progressShowsTheNearerEnd_data();
    void progressShowsTheNearerEnd();
    void progressFollowsItsRangeWhenItMoves();
    void connectionLampAndStatusColours_data();
    void connectionLampAndStatusColours();
    void messageBoxesAreModalWithOneOk_data();
    void messageBoxesAreModalWithOneOk();
    void waitTickReturnsAtTheFirstTickHandlingMessages_data();
    void waitTickReturnsAtTheFirstTickHandlingMessages();
    void pendingRescanRunsOnceAtTheNextTick();
    void noRescanWithoutPending();
};

// Pins the state a user meets with no controller attached. A change to a start-up default shows up
// here first, so the expected values are written out, save those that come from the firmware image
// and the configuration.
void TestMainWindow::startsUpAsWithoutController() {
    WindowRig rig("absent");
    TForm1& form = *rig.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(200); // the initial rescan finds nothing

    QCOMPARE(form.windowTitle(), QString("QUELMAR D115"));
    QCOMPARE(form.size(), QSize(425, 203));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));

    // The expected checksum is worked out from the built-in image with the same functions, so a
    // new image needs no edit here.
    QCOMPARE(form.Label7->text(), checksumText(imageChecksum(quelmar::data::FwImage)));
    QCOMPARE(form.ISPVer->text(), QString("2.07"));
    // A single space, not an empty string: the comparison is exact, so clearing the label instead
    // would fail.
    QCOMPARE(form.DevVer->text(), QString(" "));
    QCOMPARE(form.Label4->text(), QString(" "));
    QCOMPARE(form.DeviceStauts->text(), QString("OFFLINE"));
    QCOMPARE(textColor(form.DeviceStauts), QColor(255, 0, 0));
    QCOMPARE(form.ProgressBar1->value(), 0);
    QCOMPARE(form.ProgressBar1->maximum(), 500);
    QVERIFY(!form.BeginISP->isEnabled());
    QCOMPARE(form.Shape1->brushColor(), QColor(0, 0, 0));
    QCOMPARE(form.lConnect->text(), QString("DisConnect"));
    QVERIFY(form.Edit3->text().isEmpty());

    // The pattern pins the form, four upper-case digits with leading zeros. The number compared
    // next could not show a wrong case or missing padding.
    QVERIFY(QRegularExpression("^[0-9A-F]{4}$").match(form.Edit2->text()).hasMatch());
    QCOMPARE(hexToInt(form.Edit2->text()), config::kDefaultNormalVid);

    const AppState& state = form.appState();
    QVERIFY(state.AutoStartIsp);
    QVERIFY(!state.PendingRescan && !state.DataEnabled && !state.DeviceReady);
    QVERIFY(!state.NormalDev && !state.LoaderDev);
    // The two timers have different lives: Timer1 stands idle until a wait starts it, while Timer2
    // runs from start-up.
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.Timer1->interval(), 30);
    QVERIFY(form.Timer2->isActive());
    QCOMPARE(form.Timer2->interval(), 3000);
    QVERIFY(rig.messages.isEmpty());
}

void TestMainWindow::currentDirectoryIsTheProgramsDirectory() {
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    // Moved away before the window is made, so the checks pass only if creating the window sets
    // the directory. A test started from the program's directory would otherwise prove nothing.
    QVERIFY(QDir::setCurrent(elsewhere.path()));

    WindowRig rig("absent");
    const QString programDir = QCoreApplication::applicationDirPath();
    // Canonical paths on both sides, so a symbolic link on the way to the program does not count
    // as a difference.
    QCOMPARE(QDir(QDir::currentPath()).canonicalPath(), QDir(programDir).canonicalPath());
    // Needs its own check, because the canonical path compared next has no trailing separator and
    // would hide a missing one.
    QVERIFY(rig.form->appState().ExeDir.endsWith(QDir::separator()));
    QCOMPARE(QDir(rig.form->appState().ExeDir).canonicalPath(), QDir(programDir).canonicalPath());
}

void TestMainWindow::controlsSitWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // labels: only the top-left corner counts
    QTest::addColumn<bool>("autoSized");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("text"); // at creation, where FormCreate leaves it alone

    // Passes the name twice: as the row's tag in the test report and as the object name the test
    // looks up.
    auto row = [](const char* name, QRect geometry, bool autoSized, bool hidden,
                  const QString& text) {
        QTest::newRow(name) << QString(name) << geometry << autoSized << hidden << text;
    };
    // Auto-sized rows give zero width and height, because a label's size follows the font and is
    // not compared.
    row("Label6", {24, 17, 0, 0}, true, false, "Firmware CheckSum:");
    row("Label2", {24, 36, 0, 0}, true, false, "Firmware Ver            :");
    row("Label3", {24, 66, 0, 0}, true, false, "Device Ver               :");
    row("Label10", {24, 82, 0, 0}, true, false, "Device Status          :");
    row("Label7", {137, 17, 0, 0}, true, false, QString());
    row("ISPVer", {137, 36, 0, 0}, true, false, QString());
    row("DevVer", {137, 66, 0, 0}, true, false, QString());
    row("DeviceStauts", {137, 82, 0, 0}, true, false, "OFFLINE");
    row("Label4", {24, 103, 0, 0}, true, false, QString());
    row("ProgressBar1", {24, 120, 353, 16}, false, false, QString());
    row("BeginISP", {145, 152, 104, 32}, false, false, "DOWNLOAD");
    // From here to Edit3 the controls start at x 484 or more, beyond the 425-pixel window. They
    // are out of sight by position, so their hidden column is false.
    row("Shape1", {523, 188, 49, 41}, false, false, QString());
    row("lConnect", {484, 157, 133, 24}, false, false, "DisConnect");
    row("Label8", {736, 81, 0, 0}, true, false, "VID：");
    row("Edit2", {769, 81, 41, 21}, false, false, QString());
    row("Label9", {760, 185, 0, 0}, true, false, "PID：");
    row("Edit3", {794, 183, 41, 21}, false, false, QString());
    // The remaining rows are controls hidden explicitly, wherever they lie. bISP at 280,56 would
    // be inside the window if it were shown.
    row("bISP", {280, 56, 75, 25}, false, true, "bISP");
    row("bReset", {624, 24, 75, 25}, false, true, "Reset");
    row("Button1", {639, 224, 73, 23}, false, true, "Load File");
    row("CheckBox1", {640, 304, 97, 17}, false, true, "Encryption");
    row("btEnterISP", {632, 152, 75, 25}, false, true, "btEnterISP");
    row("btHIDEnum", {640, 184, 75, 25}, false, true, "btHIDEnum");
    row("Button2", {624, 112, 75, 25}, false, true, "Read");
    row("bSave", {744, 130, 75, 25}, false, true, "SaveVID");
}

// Finds each control by its object name, so renaming one in the form breaks its row here.
void TestMainWindow::controlsSitWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, autoSized);
    QFETCH(bool, hidden);
    QFETCH(QString, text);

    WindowRig rig("absent");
    auto* control = rig.form->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    if (autoSized)
        QCOMPARE(control->pos(), geometry.topLeft());
    else
        QCOMPARE(control->geometry(), geometry);
    // The form is not shown in this test, so isVisible() would be false for every control.
    // isHidden() tells those hidden on purpose from those waiting for their parent to be shown.
    QCOMPARE(control->isHidden(), hidden);
    // An empty text in the table means "not checked", not "must be empty". The bar, the shape and
    // the edit fields leave here too, so what follows needs to know just labels and buttons.
    if (text.isEmpty())
        return;
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(button->text(), text);
}

// Each caption fits its text, the captions of a row keep apart, and every
// visible control lies inside the client area.
void TestMainWindow::captionsNeitherClipNorOverlap() {
    // A simulated controller is needed here, since the labels are measured with the texts of a
    // connected window.
    WindowRig rig("normal");
    TForm1& form = *rig.form;
    form.show();
    QTRY_COMPARE_WITH_TIMEOUT(form.DeviceStauts->text(), QString("ONLINE"), 20000);

    const QList<QPair<QLabel*, QLabel*>> rows = {{form.Label6, form.Label7},
                                                 {form.Label2, form.ISPVer},
                                                 {form.Label3, form.DevVer},
                                                 {form.Label10, form.DeviceStauts}};
    for (const auto& [caption, value] : rows) {
        for (QLabel* label : {caption, value}) {
            // The width the text needs in the label's own font, in pixels, so the check follows
            // whatever font the machine supplies.
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(label->width() >= needed, qPrintable(label->text()));
        }
        // right() is x + width - 1, the last pixel inside. A caption at x 24 and 113 wide ends at
        // 136 and clears a value at 137; one pixel wider and it fails.
        QVERIFY2(caption->geometry().right() < value->x(), qPrintable(caption->text()));
    }
    QVERIFY(form.Label6->fontMetrics().horizontalAdvance(kReferenceCaption) <= kReferenceWidth);
    // pixelSize() is -1 for a font set in points, so these three lines also require sizes in
    // pixels, which do not change with the screen's resolution.
    QCOMPARE(form.Label6->font().pixelSize(), 11);
    QCOMPARE(form.BeginISP->font().pixelSize(), 13);
    QCOMPARE(form.lConnect->font().pixelSize(), 21);
    // Lists just the controls placed inside the window. The lamp, its text and the VID and PID
    // fields lie outside by design and would fail.
    for (QWidget* visible : std::initializer_list<QWidget*>{
             form.Label6, form.Label7, form.Label2, form.ISPVer, form.Label3, form.DevVer,
             form.Label10, form.DeviceStauts, form.Label4, form.ProgressBar1, form.BeginISP})
        QVERIFY2(form.rect().contains(visible->geometry()), qPrintable(visible->objectName()));
    // The stage label starts at y 103 and the bar at 120, so a label up to 17 pixels high fits:
    // 103 + 17 - 1 is 119.
    const int stageBottom = form.Label4->geometry().bottom();
    QVERIFY(stageBottom < form.ProgressBar1->y());
}

// Each row is typed one character at a time, so "shown" is what remains after every key, not the
// result of filtering a whole string.
void TestMainWindow::vidFieldTakesHexDigitsOnly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("hex digits of both cases") << "0aF9"
                                              << "0aF9";
    QTest::newRow("other characters dropped") << "G -z:"
                                              << "";
    QTest::newRow("mixed") << "1g2-3"
                           << "123";
    QTest::newRow("four characters at most") << "123456"
                                             << "1234";
    QTest::newRow("backspace passes") << "12\b"
                                      << "1";
    QTest::newRow("non-ASCII dropped") << "é1ß"
                                       << "1";
}

// Sends key events straight to the field, which needs neither a shown window nor the focus. For
// "1g2-3" the field goes 1, 1, 12, 12, 123.
void TestMainWindow::vidFieldTakesHexDigitsOnly() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    WindowRig rig("absent");
    QLineEdit* edit = rig.form->Edit2;
    // The form fills this field with the default VID at start-up. Four characters would already be
    // the limit, and no typed digit could get in.
    edit->clear();
    for (const QChar ch : typed) {
        // Backspace is recognised by its key code, while the other characters travel in the
        // event's text, so their key code can stay unknown.
        const int key = ch == '\b' ? Qt::Key_Backspace : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &press);
    }
    QCOMPARE(edit->text(), shown);
}

// Ctrl+V types character 22, which the filter drops: the paste never runs.
void TestMainWindow::vidFieldDropsPasteShortcut() {
    WindowRig rig("absent");
    QLineEdit* edit = rig.form->Edit2;
    edit->clear();
    // Four hex digits, which the field accepts as characters. A paste that ran would therefore be
    // seen and not be dropped for its content.
    QGuiApplication::clipboard()->setText("ABCD");
    // Control with a letter gives the letter's code less 64: V is 86, hence 22.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QCoreApplication::sendEvent(edit, &paste);
    QCOMPARE(edit->text(), QString());
    // The same shortcut without its character is the edit box's own paste.
    QKeyEvent bare(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString());
    QCoreApplication::sendEvent(edit, &bare);
    // Compared with what the clipboard gives back, cut to the four characters the field can hold.
    QCOMPARE(edit->text(), QGuiApplication::clipboard()->text().left(4));
}

// The hexadecimal bounds are 1536 and 15871, and 0x3E00 and 0x3E01 are 15872 and 15873, both above
// the maximum they are tried against.
void TestMainWindow::progressShowsTheNearerEnd_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shown");
    QTest::newRow("inside the form's range") << 0 << 500 << 250 << 250;
    QTest::newRow("past the form's range") << 0 << 500 << 0x3E00 << 500;
    QTest::newRow("below the range") << 0 << 500 << -5 << 0;
    QTest::newRow("update range, inside") << 0x0600 << 0x3DFF << 0x0641 << 0x0641;
    QTest::newRow("update range, one past the end") << 0x0600 << 0x3DFF << 0x3E01 << 0x3DFF;
}

// QProgressBar ignores a value outside its range and keeps the old one. The form's setProgress has
// to move the bar to the nearer end instead, so 15872 in a range of 0 to 500 must show 500.
void TestMainWindow::progressShowsTheNearerEnd() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, position);
    QFETCH(int, shown);
    WindowRig rig("absent");
    TForm1& form = *rig.form;
    // The maximum goes first. The form starts with 500, and a minimum of 1536 set before it would
    // lie above the maximum for a moment.
    form.setProgressMax(max);
    form.setProgressMin(min);
    form.setProgress(position);
    QCOMPARE(form.ProgressBar1->value(), shown);
    QCOMPARE(form.progressMax(), max);
}

// The update's order: a position inside the old range, then Max, then Min
// past it. The bar shows the new minimum rather than resetting to empty.
void TestMainWindow::progressFollowsItsRangeWhenItMoves() {
    // Starts from the form's own range of 0 to 500, where 250 is valid. Raising the maximum leaves
    // that position alone, but a minimum of 1536 then puts it out of range.
    WindowRig rig("absent");
    TForm1& form = *rig.form;
    form.setProgress(250);
    form.setProgressMax(0x3DFF);
    QCOMPARE(form.ProgressBar1->value(), 250);
    form.setProgressMin(0x0600);
    QCOMPARE(form.ProgressBar1->value(), 0x0600);
    QCOMPARE(form.ProgressBar1->minimum(), 0x0600);
    QCOMPARE(form.ProgressBar1->maximum(), 0x3DFF);
}

// The lamp is stored as an int, which Qt Test can hold in a table without further registration,
// and is cast back in the test.
void TestMainWindow::connectionLampAndStatusColours_data() {
    QTest::addColumn<int>("lamp");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("none") << int(Lamp::None) << QColor(0, 0, 0);
    QTest::newRow("normal") << int(Lamp::Normal) << QColor(0, 0, 255);
    QTest::newRow("loader") << int(Lamp::Loader) << QColor(255, 0, 0);
}

void TestMainWindow::connectionLampAndStatusColours() {
    QFETCH(int, lamp);
    QFETCH(QColor, colour);
    WindowRig rig("absent");
    TForm1& form = *rig.form;
    // The leading spaces are part of the text and must come through unchanged.
    form.setConnection(static_cast<Lamp>(lamp), "  Connected");
    QCOMPARE(form.Shape1->brushColor(), colour);
    QCOMPARE(textColor(form.lConnect), colour);
    QCOMPARE(form.lConnect->text(), QString("  Connected"));
    // The label keeps its size from the layout, whatever text it is given.
    QCOMPARE(form.lConnect->size(), QSize(133, 24));

    // Both directions are tried on one form, so the colour must also go back to red and not stay
    // green.
    form.setDeviceStatus(true);
    QCOMPARE(form.DeviceStauts->text(), QString("ONLINE"));
    QCOMPARE(textColor(form.DeviceStauts), QColor(0, 128, 0));
    form.setDeviceStatus(false);
    QCOMPARE(textColor(form.DeviceStauts), QColor(255, 0, 0));
}

void TestMainWindow::messageBoxesAreModalWithOneOk_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("icon");
    QTest::newRow("message") << false << int(QMessageBox::NoIcon);
    QTest::newRow("error") << true << int(QMessageBox::Critical);
}

// A modal box blocks the call that opens it, so nothing after the call can look at the box. A
// timer that fires inside the box's own event loop reads its properties, presses OK and so lets
// the call return; the checks come afterwards.
void TestMainWindow::messageBoxesAreModalWithOneOk() {
    QFETCH(bool, error);
    QFETCH(int, icon);
    WindowRig rig("absent");
    TForm1& form = *rig.form;
    // A set hook takes the message in place of a box, so it has to be cleared for a real one to
    // open.
    form.messageBoxHook = nullptr;
    // The window in a corner, so a box centred on it stands elsewhere.
    form.move(0, 0);
    form.show();

    QString title, text;
    // Neither count nor icon is expected to be -1, so a box that was never seen fails the checks
    // below.
    int buttons = -1, shownIcon = -1;
    bool modal = false;
    QPoint boxCentre, screenCentre;
    QTimer closer;
    closer.setInterval(20);
    // Polls every 20 ms, as the box opens some time after the call starts; a tick with no box yet
    // does nothing. The captured locals stay alive because the timer is local to this function
    // too.
    connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        buttons = int(box->buttons().size());
        shownIcon = int(box->icon());
        modal = box->isModal();
        boxCentre = box->frameGeometry().center();
        screenCentre = form.screen()->availableGeometry().center();
        // Comes last, because the click closes the box and everything has to be read before that.
        box->button(QMessageBox::Ok)->click();
    });
    closer.start();
    if (error)
        form.showError("Cannot create file 11.bin.");
    else
        form.showMessage("ISP OK");
    closer.stop();

    QCOMPARE(title, QString("QUELMAR D115"));
    QCOMPARE(text, QString(error ? "Cannot create file 11.bin." : "ISP OK"));
    QCOMPARE(buttons, 1);
    QCOMPARE(shownIcon, icon);
    QVERIFY(modal);
    // In the middle of the screen, not over the window.
    QVERIFY2((boxCentre - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box at %1,%2, screen centre %3,%4")
                            .arg(boxCentre.x())
                            .arg(boxCentre.y())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
    // Guards the check before it: if the window's centre were near the screen's, a box centred on
    // the window would pass as well.
    QVERIFY((boxCentre - form.frameGeometry().center()).manhattanLength() > 50);

    // With the hook set, nothing modal opens and the hook sees the text.
    QStringList seen;
    form.messageBoxHook = [&](const QString& t) {
        seen << t;
    };
    error ? form.showError("E") : form.showMessage("M");
    // One entry exactly, so the hook must be called once for each message, and errors and plain
    // messages alike go through it.
    QCOMPARE(seen, QStringList{error ? "E" : "M"});
}

void TestMainWindow::waitTickReturnsAtTheFirstTickHandlingMessages_data() {
    QTest::addColumn<int>("interval");
    QTest::newRow("pacing tick") << 30;
    QTest::newRow("erase tick") << 50;
}

// Shows that WaitTick starts Timer1, handles events until its first tick and stops it again.
void TestMainWindow::waitTickReturnsAtTheFirstTickHandlingMessages() {
    QFETCH(int, interval);
    WindowRig rig("absent");
    TForm1& form = *rig.form;
    form.setTickInterval(interval);
    QCOMPARE(form.Timer1->interval(), interval);
    QVERIFY(!form.Timer1->isActive());

    QSignalSpy ticks(form.Timer1, &QTimer::timeout);
    bool queuedCallRan = false;
    bool timerRanDuringCall = false;
    // A queued call waits in the event queue, so it can run only if WaitTick processes events. It
    // also samples Timer1 in the middle of the wait, which cannot be done from outside while the
    // call blocks.
    QMetaObject::invokeMethod(
        &form,
        [&] {
            queuedCallRan = true;
            timerRanDuringCall = form.Timer1->isActive();
        },
        Qt::QueuedConnection);

    form.appState().TickDone = true; // a stale tick must not end the wait early
    // Were the flag not cleared on entry, this would return at once, with no tick counted and the
    // queued call not yet run.
    form.WaitTick();

    QVERIFY(queuedCallRan);
    QVERIFY(timerRanDuringCall);
    QCOMPARE(ticks.count(), 1);
    QVERIFY(form.appState().TickDone);
    QVERIFY(!form.Timer1->isActive());

    // Outside a wait Timer1 never ticks.
    QTest::qWait(5 * interval);
    // Five intervals have passed, 150 or 250 ms, enough for several more ticks had the timer been
    // left running.
    QCOMPARE(ticks.count(), 1);
}

void TestMainWindow::pendingRescanRunsOnceAtTheNextTick() {
    // A system with no devices; it counts the rescans.
    auto backend = std::make_unique<FakeHidBackend>();
    // Taken before the pointer is moved into the form. The move changes the owner and not the
    // object's address, so the reference holds as long as the form keeps the backend.
    const FakeHidBackend& system = *backend;
    TForm1 form(std::move(backend));
    // The scan at start-up must be over before the count is read, or it would be taken for the
    // deferred one.
    QTRY_VERIFY_WITH_TIMEOUT(system.enumerateCalls >= 1, 10000); // the initial notice
    const int before = system.enumerateCalls;

    QSignalSpy housekeeping(form.Timer2, &QTimer::timeout);
    form.appState().PendingRescan = true;
    // The timer's period is 3 seconds, so 10 leave room for a slow machine. The count is looked at
    // between events, once the tick's direct handlers have returned.
    QTRY_COMPARE_WITH_TIMEOUT(housekeeping.count(), 1, 10000);
    QCOMPARE(system.enumerateCalls, before + 1);
    QVERIFY(!form.appState().PendingRescan);

    // A second tick with the flag now clear must not scan again, which shows that the request was
    // used up.
    QTRY_COMPARE_WITH_TIMEOUT(housekeeping.count(), 2, 10000);
    QCOMPARE(system.enumerateCalls, before + 1);
}

// The counterpart of the test before: the tick itself passes, yet the number of scans stays the
// same because nothing asked for one.
void TestMainWindow::noRescanWithoutPending() {
    auto backend = std::make_unique<FakeHidBackend>();
    const FakeHidBackend& system = *backend;
    TForm1 form(std::move(backend));
    QTRY_VERIFY_WITH_TIMEOUT(system.enumerateCalls >= 1, 10000);
    const int before = system.enumerateCalls;

    QSignalSpy housekeeping(form.Timer2, &QTimer::timeout);
    QTRY_COMPARE_WITH_TIMEOUT(housekeeping.count(), 1, 10000);
    QCOMPARE(system.enumerateCalls, before);
    QVERIFY(!form.appState().PendingRescan);
}

// Creates a QApplication before the tests run, without which no widget can be made.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
