// The window's update built with a damaged copy of its image (data/'s test
// seam): Label4 says so and the controller is not touched, whether the
// update is asked for with DOWNLOAD or starts by itself on a loader.
#include "sequence/window_words.h"
#include "update_rig.h"

#include <QTest>

using namespace quelmar;
using namespace quelmar::testing;

namespace {

const sim::Scenario kLoader{sim::Mode::Loader, sim::Fault::None};

} // namespace

class UpdateDamagedImageTest : public QObject {
    Q_OBJECT
private slots:
    void noUpdateStarts_data() {
        QTest::addColumn<bool>("download");
        QTest::newRow("DOWNLOAD") << true;
        QTest::newRow("a loader's own start") << false;
    }
    void noUpdateStarts() {
        QFETCH(bool, download);
        QVERIFY(!update::builtInImageIntegrity().intact());
        UpdateRig rig(kLoader);
        QVERIFY(rig.state.LoaderDev != nullptr);
        const sim::Flash before = rig.flash();
        rig.sim->clearExchanges();

        if (download)
            rig.updater.startDownload();
        else
            rig.updater.runUpdate();

        QCOMPARE(rig.view.stage, sequence::damagedImageStage());
        QVERIFY(rig.outputs().empty());
        QVERIFY(rig.view.messages.isEmpty());
        QVERIFY(rig.flash() == before);
        QVERIFY(!rig.state.OperationRunning);
    }
};

QTEST_GUILESS_MAIN(UpdateDamagedImageTest)
#include "tst_update_damaged_image.moc"
