// What assistive technology is told about the main window, in process: the
// controls a person sees and nothing else, each value in the name a screen
// reader reads, the bar as a percentage, the focus and the keys. The same
// through the real AT-SPI bus: tests/accessibility.
#include "window_rig.h"

#include "app/shape_widget.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace quelmar;
using namespace quelmar::app;
using quelmar::testing::WindowRig;

namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString spokenName(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

} // namespace

class TestWindowAccess : public QObject {
    Q_OBJECT
private slots:
    void onlyTheControlsSeenAreInTheTree();
    void valuesAreInTheNamesAScreenReaderReads();
    void theBarSpeaksThePartOfItsRangeFilled_data();
    void theBarSpeaksThePartOfItsRangeFilled();
    void focusStartsOnTheWindowAndMovesToDownload();
    void returnPressesDownloadAsSpaceDoes();
};

void TestWindowAccess::onlyTheControlsSeenAreInTheTree() {
    WindowRig rig("absent");
    TForm1& form = *rig.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QAccessibleInterface* window = accessible(&form);
    QCOMPARE(window->role(), QAccessible::Window); // a frame on AT-SPI, not a filler
    QStringList names;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QCOMPARE(window->indexOfChild(child), i);
        auto* control = qobject_cast<QWidget*>(child->object());
        QVERIFY(control->isVisible());
        QVERIFY2(form.rect().intersects(control->geometry()), qPrintable(control->objectName()));
        QVERIFY2(!child->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!names.contains(child->text(QAccessible::Name)),
                 qPrintable(control->objectName()));
        names << child->text(QAccessible::Name);
    }
    QCOMPARE(names.size(), 11); // four captions, five values, the bar, DOWNLOAD
    for (QWidget* unseen : std::initializer_list<QWidget*>{
             form.bISP, form.bReset, form.Button2, form.bSave, form.lConnect, form.Shape1,
             form.Edit2, form.Edit3, form.Label8, form.Label9, form.CheckBox1})
        QCOMPARE(window->indexOfChild(accessible(unseen)), -1);
    QCOMPARE(form.BeginISP->text(), QString("DOWNLOAD"));
    QCOMPARE(form.Label6->text(), QString("Firmware CheckSum:"));
}

void TestWindowAccess::valuesAreInTheNamesAScreenReaderReads() {
    WindowRig rig("absent");
    TForm1& form = *rig.form;
    form.show();
    QCOMPARE(spokenName(form.DeviceStauts), QString("Device status: OFFLINE"));
    QCOMPARE(spokenName(form.Label4), QString("Update stage: none")); // blank at start

    form.setDeviceStatus(true);
    form.setFirmwareInfo("1A2B", "2.07");
    form.setDeviceVersion("2.05");
    form.setStage("Write......");
    const std::pair<QLabel*, const char*> expected[] = {
        {form.DeviceStauts, "Device status: ONLINE"},
        {form.Label7, "Firmware checksum: 1A2B"},
        {form.ISPVer, "Firmware version: 2.07"},
        {form.DevVer, "Device version: 2.05"},
        {form.Label4, "Update stage: Write......"}};
    for (const auto& [label, name] : expected)
        QCOMPARE(spokenName(label), QString(name));
    // The captions on screen are what they were.
    QCOMPARE(form.DeviceStauts->text(), QString("ONLINE"));
    QCOMPARE(form.Label4->text(), QString("Write......"));
}

void TestWindowAccess::theBarSpeaksThePartOfItsRangeFilled_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("percent");
    // The update's range is flash addresses, far from zero.
    QTest::newRow("empty") << 1536 << 15871 << 1536 << 0;
    QTest::newRow("half") << 1536 << 15871 << 8704 << 50;
    QTest::newRow("full") << 1536 << 15871 << 15871 << 100;
    QTest::newRow("before the range") << 1536 << 15871 << 0 << 0;
    QTest::newRow("from zero") << 0 << 500 << 125 << 25;
    QTest::newRow("no span") << 500 << 500 << 500 << 0;
}

void TestWindowAccess::theBarSpeaksThePartOfItsRangeFilled() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, position);
    QFETCH(int, percent);
    WindowRig rig("absent");
    TForm1& form = *rig.form;
    form.setProgressMin(min);
    form.setProgressMax(max);
    form.setProgress(position);

    QAccessibleValueInterface* value = accessible(form.ProgressBar1)->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 100);
    QCOMPARE(value->currentValue().toInt(), percent);
    QCOMPARE(accessible(form.ProgressBar1)->text(QAccessible::Value), QString("%1%").arg(percent));
    // What the bar shows is unchanged.
    QCOMPARE(form.ProgressBar1->minimum(), min);
}

void TestWindowAccess::focusStartsOnTheWindowAndMovesToDownload() {
    WindowRig rig("absent");
    TForm1& form = *rig.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // DOWNLOAD is off with no controller: the window holds the focus.
    QCOMPARE(QApplication::focusWidget(), &form);

    form.setDownloadEnabled(true);
    QCOMPARE(QApplication::focusWidget(), form.BeginISP);
    // Once the window itself holds the focus again (as after a box on some
    // window systems), DOWNLOAD takes it when it comes on.
    form.setFocus();
    form.setDownloadEnabled(false);
    form.setDownloadEnabled(true);
    QCOMPARE(QApplication::focusWidget(), form.BeginISP);
}

void TestWindowAccess::returnPressesDownloadAsSpaceDoes() {
    WindowRig rig("absent");
    TForm1& form = *rig.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.setDownloadEnabled(true);
    QSignalSpy clicks(form.BeginISP, &QPushButton::clicked);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QTest::keyClick(form.BeginISP, key);
        QTRY_COMPARE(clicks.size(), 1);
        clicks.clear();
    }
    // The button looks as before: it is not made the default button.
    QVERIFY(!form.BeginISP->isDefault());
}

QTEST_MAIN(TestWindowAccess)
#include "tst_window_access.moc"
