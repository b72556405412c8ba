// A Windows location path becomes a port in the form the Linux side names
// one, so the gang, the port's lock and the journal key a controller the
// same way on both; a path that names no USB port gives none.
#include "core/port_key.h"

#include <QTest>

using quelmar::core::portFileName;
using quelmar::core::portFromLocationPath;

class TestPortKey : public QObject {
    Q_OBJECT
private slots:
    void locationPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("port");
        QTest::newRow("root hub's port") << "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)"
                                         << "pci1400-2";
        QTest::newRow("behind a hub") << "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)#USB(4)"
                                      << "pci1400-2.4";
        QTest::newRow("behind bridges") << "PCIROOT(0)#PCI(1C04)#PCI(0000)#USBROOT(0)#USB(1)"
                                        << "pci1c04.0000-1";
        QTest::newRow("second root hub") << "PCIROOT(0)#PCI(1400)#USBROOT(1)#USB(3)"
                                         << "pci1400r1-3";
        QTest::newRow("no PCI controller") << "ACPI(_SB_)#ACPI(PCI0)#USBROOT(0)#USB(5)"
                                           << "usb-5";
        QTest::newRow("a hub's own path") << "PCIROOT(0)#PCI(1400)#USBROOT(0)"
                                          << "";
        QTest::newRow("not USB") << "PCIROOT(0)#PCI(1F02)#ATA(C0T0L0)"
                                 << "";
        QTest::newRow("an interface of a composite device")
            << "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)#USBMI(0)"
            << "pci1400-2";
        QTest::newRow("something else after the ports")
            << "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)#ATA(C0T0L0)"
            << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("odd characters kept out") << "PCIROOT(0)#PCI(14/0)#USBROOT(0)#USB(2)"
                                                 << "pci14_0-2";
    }
    void locationPaths() {
        QFETCH(QString, path);
        QFETCH(QString, port);
        const std::string mapped = portFromLocationPath(path.toStdString());
        QCOMPARE(QString::fromStdString(mapped), port);
        // Its own file name: the lock and the journal entry read it back.
        QCOMPARE(portFileName(mapped.empty() ? "unknown" : mapped),
                 mapped.empty() ? std::string("unknown") : mapped);
    }
};

QTEST_GUILESS_MAIN(TestPortKey)
#include "tst_port_key.moc"
