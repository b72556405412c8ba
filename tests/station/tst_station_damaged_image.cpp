// The station built with a damaged copy of its image (data/'s test seam):
// it says so, and no update starts, whichever way one is asked for.
#include "station_rig.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using quelmar::station::LineControl;
using quelmar::testing::StationRig;

class TestStationDamagedImage : public QObject {
    Q_OBJECT
private slots:
    void noUpdateStarts() {
        StationRig rig("loader,count=2");
        LineControl& line = rig.window->line();
        QVERIFY(!line.integrity().intact());
        QVERIFY(!rig.window->startButton->isEnabled());
        QVERIFY(!rig.window->updateAllButton->isEnabled());
        QVERIFY(rig.window->imageLabel->text().endsWith("   DAMAGED"));
        QVERIFY2(rig.window->messageLabel->text().startsWith(
                     "The firmware image built into this station is damaged (SHA-256 " +
                     line.integrity().found + ", built as " + line.integrity().expected +
                     "): no update starts."),
                 qPrintable(rig.window->messageLabel->text()));

        // A shortcut or a script reaches the line past the buttons.
        line.updateAllNow();
        QCOMPARE(line.state(), LineControl::State::Idle);
        line.startLine();
        QCOMPARE(line.state(), LineControl::State::Idle);
        // Two loaders present: a gang would have taken them by now. They
        // only wait for a Start that cannot come.
        QTest::qWait(1000);
        QCOMPARE(rig.window->model().tiles().size(), std::size_t{2});
        for (const quelmar::station::Tile& tile : rig.window->model().tiles())
            QVERIFY(tile.state == quelmar::station::Tile::State::Present);
        QCOMPARE(rig.window->model().log().size(), std::size_t{0});
        for (int unit = 0; unit < 2; ++unit)
            QVERIFY(rig.sim->exchanges(unit).empty());
    }
};

QTEST_MAIN(TestStationDamagedImage)
#include "tst_station_damaged_image.moc"
