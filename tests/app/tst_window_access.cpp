// Assistive technology finds every control of the main window that a person
// sees by a name of its own, while the captions stay what they were.
#include "window_rig.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace quelmar;
using namespace quelmar::app;
using quelmar::testing::WindowRig;

class TestWindowAccess : public QObject {
    Q_OBJECT
private slots:
    void everyVisibleControlHasAnAccessibleName();
};

void TestWindowAccess::everyVisibleControlHasAnAccessibleName() {
    WindowRig rig("absent");
    TForm1& form = *rig.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QRect client = form.rect();
    int visible = 0;
    QStringList names;
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Controls beyond the client area or hidden are never seen.
        if (!control->isVisible() || !client.intersects(control->geometry()))
            continue;
        ++visible;
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!names.contains(control->accessibleName()), qPrintable(control->objectName()));
        names << control->accessibleName();
    }
    QCOMPARE(visible, 11); // six captions and values, the stage, the bar, DOWNLOAD
    QCOMPARE(form.BeginISP->text(), QString("DOWNLOAD"));
    QCOMPARE(form.Label6->text(), QString("Firmware CheckSum:"));
}

QTEST_MAIN(TestWindowAccess)
#include "tst_window_access.moc"
