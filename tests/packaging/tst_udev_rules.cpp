// The generated udev rules must let the desktop user open the controller in
// every identity, through both the libusb (usb) and the hidraw node.
#include "quelmar_config.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdint>

namespace {

// Checks the text of the generated udev rules file against the vendor ids in the configuration.
// initTestCase runs first and loads the file into lines_, which the later tests read; if it fails,
// Qt Test skips them. The expected rules are built with vidText, which pads to four lower-case hex
// digits, so 0x0a5 becomes "00a5", and they must match a whole line of the file.
QString vidText(std::uint16_t vid) {
    return QStringLiteral("%1").arg(vid, 4, 16, QChar('0'));
}

} // namespace

class UdevRulesTest : public QObject {
    Q_OBJECT

    QStringList lines_;

private slots:
    void initTestCase() {
        QFile file(QStringLiteral(QUELMAR_UDEV_RULES_FILE));
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
        lines_ = QString::fromUtf8(file.readAll()).split('\n');
    }

    void fileSortsBeforeSeatLate() {
        // udev handles rules files in the order of their names, and 73-seat-late.rules acts on the
        // uaccess tag. A file sorted after it would set the tag too late.
        const QString name = QFileInfo(QStringLiteral(QUELMAR_UDEV_RULES_FILE)).fileName();
        QVERIFY2(name < QStringLiteral("73-seat-late.rules"), qPrintable(name));
        QVERIFY(name.endsWith(QStringLiteral(".rules")));
    }

    void grantsAccess_data() {
        QTest::addColumn<int>("vid");
        QTest::newRow("normal") << int(quelmar::config::kDefaultNormalVid);
        QTest::newRow("loader") << int(quelmar::config::kLoaderVid);
        QTest::newRow("alt") << int(quelmar::config::kAltVid);
    }
    void grantsAccess() {
        QFETCH(int, vid);
        const QString id = vidText(static_cast<std::uint16_t>(vid));
        const QString usb = QStringLiteral(R"(SUBSYSTEM=="usb", ENV{DEVTYPE}=="usb_device", )"
                                           R"(ATTR{idVendor}=="%1", TAG+="uaccess")")
                                .arg(id);
        // ATTRS, unlike ATTR, also searches the parent devices. A hidraw node has no idVendor of
        // its own; the attribute belongs to the USB device above it.
        const QString hidraw =
            QStringLiteral(R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="%1", TAG+="uaccess")").arg(id);
        QVERIFY2(lines_.contains(usb), qPrintable(usb));
        QVERIFY2(lines_.contains(hidraw), qPrintable(hidraw));
    }

    // udev matches idVendor as text: "3A51" or "0x3a51" would never match.
    void vendorIdsAreBareLowerCaseHex() {
        // The group accepts any text between the quotes, so a badly written id is still caught
        // here and then fails the strict check below.
        const QRegularExpression vendorMatch(QStringLiteral("idVendor}==\"([^\"]*)\""));
        int rules = 0;
        for (const QString& line : lines_) {
            const auto match = vendorMatch.match(line);
            if (!match.hasMatch())
                continue;
            ++rules;
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{4}$"))
                         .match(match.captured(1))
                         .hasMatch(),
                     qPrintable(line));
        }
        // Without this count, a file with no vendor match at all would pass.
        QVERIFY(rules >= 2);
    }
};

QTEST_GUILESS_MAIN(UdevRulesTest)
#include "tst_udev_rules.moc"
