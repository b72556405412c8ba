// The USB port of a hidapi device path, against a made-up sysfs tree.
#include "devicelink/usb_access.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <string>

using quelmar::devicelink::usbPortOf;

// Builds one small sysfs tree and checks which port name a HID path leads to in it. Qt Test runs
// initTestCase once before the other slots, so the rows of portOfPath_data, looked up one by one
// in portOfPath, share that tree and leave it unchanged. The last slot asks with a root directory
// that does not exist.
class UsbPortTest : public QObject {
    Q_OBJECT

    QTemporaryDir sysfs_;

    // The directory has to come first, since an ofstream creates no missing parents. Each number
    // ends in a newline, as in sysfs.
    void addDevice(const std::string& name, const std::string& bus, const std::string& dev) {
        QVERIFY(QDir(sysfs_.path()).mkpath(QString::fromStdString(name)));
        const std::string dir = sysfs_.path().toStdString() + "/" + name;
        std::ofstream(dir + "/busnum") << bus << "\n";
        std::ofstream(dir + "/devnum") << dev << "\n";
    }

private slots:
    void initTestCase() {
        QVERIFY(sysfs_.isValid());
        addDevice("usb1", "1", "1");       // root hub
        addDevice("1-2", "1", "4");        // a hub
        addDevice("1-2.3", "1", "17");     // the controller behind it
        addDevice("1-2.3:1.0", "1", "17"); // its interface: not a device
        addDevice("3-1", "3", "17");       // same address on another bus
    }

    void portOfPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("port");
        QTest::newRow("port path") << "1-2.3:1.0"
                                   << "1-2.3";
        // 3-10 is not in the tree: a port path is answered from its own text, with the interface
        // cut off.
        QTest::newRow("port path, root port") << "3-10:1.2"
                                              << "3-10";
        QTest::newRow("port path without interface") << "1-2.3"
                                                     << "";
        // The address is hex: 0x11 is 17, the devnum of 1-2.3. The entry 1-2.3:1.0 holds the same
        // numbers and must not be the answer.
        QTest::newRow("address path behind a hub") << "0001:0011:00"
                                                   << "1-2.3";
        QTest::newRow("other bus, same address") << "0003:0011:00"
                                                 << "3-1";
        QTest::newRow("the hub itself") << "0001:0004:00"
                                        << "1-2";
        // 0x63 is address 99, which no entry has.
        QTest::newRow("no such device") << "0001:0063:00"
                                        << "";
        QTest::newRow("not a libusb path") << "/dev/hidraw0"
                                           << "";
        QTest::newRow("trailing text") << "0001:0011:00x"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void portOfPath() {
        QFETCH(QString, path);
        QFETCH(QString, port);
        QCOMPARE(QString::fromStdString(usbPortOf(path.toStdString(), sysfs_.path().toStdString())),
                 port);
    }

    void missingSysfsGivesNoPort() {
        QCOMPARE(usbPortOf("0001:0011:00", "/nonexistent/sysfs"), std::string());
    }
};

QTEST_GUILESS_MAIN(UsbPortTest)
#include "tst_usb_port.moc"
