// The window shows the icon that the package installs in the icon theme.
#include "app/main_window.h"
#include "simulator/sim_backend.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <memory>

// Builds the main window on a simulator with no controller and compares its icon, pixel by pixel,
// with the packaged PNG file.
class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void windowShowsThePackagedIcon() {
        quelmar::app::TForm1 form(
            std::make_unique<quelmar::sim::SimBackend>(*quelmar::sim::parseScenario("absent")));
        const QIcon icon = form.windowIcon();
        QVERIFY(!icon.isNull());

        const QImage packaged(QStringLiteral(QUELMAR_ICON_DIR "/quelmar-d115-256.png"));
        QVERIFY(!packaged.isNull());
        // Asking for the file's own size avoids a scaled picture, which would differ in its
        // pixels.
        const QImage shown = icon.pixmap(packaged.size()).toImage();
        QCOMPARE(shown.size(), packaged.size());
        // Both images get one format first, so a different pixel layout does not count as a
        // difference.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 packaged.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
};

QTEST_MAIN(WindowIconTest)
#include "tst_window_icon.moc"
