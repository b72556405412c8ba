// Why a listed device cannot be opened: the usbfs node behind a hidapi path,
// errno and driver as reasons, and a real file standing in for a node that
// this user may not open.
//
// Tests run as root, where a mode of 000 stops nobody. The check of the
// unreadable node therefore runs in a child process of this program that
// gives up root first (uid and gid 65534), as a desktop user without the
// udev rules is.
#include "devicelink/hidapi_backend.h"
#include "devicelink/usb_access.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tuple>

using namespace quelmar::devicelink;

namespace {

const char* const kProbeOption = "--probe-as-user";
constexpr uid_t kUnprivileged = 65534;

// Child: drop root if we have it, check the node, print the reason's name.
int probeAsUser(const char* node) {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kUnprivileged) != 0 || setuid(kUnprivileged) != 0)) {
        std::printf("cannot drop root: %s\n", std::strerror(errno));
        return 3;
    }
    const AccessCheck check = checkUsbNode({node, 0});
    std::printf("%s|%s\n", std::string(openFailureName(check.failure)).c_str(),
                check.detail.c_str());
    return 0;
}

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class UsbAccessTest : public QObject {
    Q_OBJECT
private slots:
    void nodeOfAPath_data();
    void nodeOfAPath();
    void reasonOfAnErrno_data();
    void reasonOfAnErrno();
    void reasonOfADriver();
    void missingNodeIsGone();
    void pathThatLeftSysfsIsGone();
    void unreadableNodeIsNoAccess_data();
    void unreadableNodeIsNoAccess();
    void backendSaysWhyItCannotOpen();
};

void UsbAccessTest::nodeOfAPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("node"); // empty: none
    QTest::addColumn<int>("interface");

    QTest::newRow("bus-port, config.interface") << "1-1.2:1.0"
                                                << "/dev/bus/usb/001/004" << 0;
    QTest::newRow("second interface") << "1-1.2:1.1"
                                      << "/dev/bus/usb/001/004" << 1;
    QTest::newRow("port on the root hub") << "3-2:1.0"
                                          << "/dev/bus/usb/003/127" << 0;
    QTest::newRow("not in sysfs") << "9-9.9.9:9.9"
                                  << "" << 0;
    QTest::newRow("bus:address:interface in hex") << "0001:000a:02"
                                                  << "/dev/bus/usb/001/010" << 2;
    QTest::newRow("simulator path") << "sim:normal:1"
                                    << "" << 0;
    QTest::newRow("no interface") << "1-1.2"
                                  << "" << 0;
    QTest::newRow("interface not a number") << "1-1.2:1.x"
                                            << "" << 0;
    QTest::newRow("hex path cut short") << "0001:000a:2"
                                        << "" << 0;
}

void UsbAccessTest::nodeOfAPath() {
    QFETCH(QString, path);
    QFETCH(QString, node);
    QFETCH(int, interface);

    // sysfs as the kernel lays it out for two devices.
    QTemporaryDir sysfs;
    QVERIFY(sysfs.isValid());
    for (const auto& [name, bus, address] :
         {std::tuple{"1-1.2", "1\n", "4\n"}, std::tuple{"3-2", "3\n", "127\n"}}) {
        QVERIFY(QDir(sysfs.path()).mkpath(name));
        QVERIFY(writeFile(sysfs.filePath(QString(name) + "/busnum"), bus));
        QVERIFY(writeFile(sysfs.filePath(QString(name) + "/devnum"), address));
    }

    const auto found = usbNodeOf(path.toStdString(), sysfs.path().toStdString());
    QCOMPARE(found.has_value(), !node.isEmpty());
    if (found) {
        QCOMPARE(QString::fromStdString(found->node), node);
        QCOMPARE(found->interface, static_cast<unsigned>(interface));
    }
}

void UsbAccessTest::reasonOfAnErrno_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<OpenFailure>("failure");
    QTest::newRow("EACCES") << EACCES << OpenFailure::NoAccess;
    QTest::newRow("EPERM") << EPERM << OpenFailure::NoAccess;
    QTest::newRow("EBUSY") << EBUSY << OpenFailure::Busy;
    QTest::newRow("ENOENT") << ENOENT << OpenFailure::Gone;
    QTest::newRow("ENODEV") << ENODEV << OpenFailure::Gone;
    QTest::newRow("ENXIO") << ENXIO << OpenFailure::Gone;
    QTest::newRow("EIO") << EIO << OpenFailure::Unknown;
    QTest::newRow("ENOTTY") << ENOTTY << OpenFailure::Unknown;
}

void UsbAccessTest::reasonOfAnErrno() {
    QFETCH(int, error);
    QFETCH(OpenFailure, failure);
    QCOMPARE(failureFromErrno(error), failure);
}

// The interface held through usbfs is another program's libusb claim; the
// kernel's HID driver is what hidapi detaches itself.
void UsbAccessTest::reasonOfADriver() {
    QCOMPARE(failureFromDriver("usbfs"), OpenFailure::Busy);
    QCOMPARE(failureFromDriver("usbhid"), OpenFailure::Unknown);
    QCOMPARE(failureFromDriver(""), OpenFailure::Unknown);
}

void UsbAccessTest::missingNodeIsGone() {
    QTemporaryDir dir;
    const AccessCheck check = checkUsbNode({dir.filePath("004").toStdString(), 0});
    QCOMPARE(check.failure, OpenFailure::Gone);
    QVERIFY2(check.detail.find("004") != std::string::npos, check.detail.c_str());
}

void UsbAccessTest::pathThatLeftSysfsIsGone() {
    QTemporaryDir sysfs;
    QCOMPARE(checkHidPath("1-1.2:1.0", sysfs.path().toStdString()).failure, OpenFailure::Gone);
    QCOMPARE(checkHidPath("sim:normal:1", sysfs.path().toStdString()).failure,
             OpenFailure::Unknown);
}

// A file in the node's place, with the mode the node has without the udev
// rules (000 here, so that no one but root may open it) and with the mode
// the rules give. Checked by an unprivileged child.
void UsbAccessTest::unreadableNodeIsNoAccess_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("failure");
    QTest::newRow("mode 000") << 0000 << "no access";
    QTest::newRow("owner only, as root owns it") << 0600 << "no access";
    // Opened: a plain file answers no usbfs request, which says nothing.
    QTest::newRow("mode 666") << 0666 << "unknown";
}

void UsbAccessTest::unreadableNodeIsNoAccess() {
    QFETCH(int, mode);
    QFETCH(QString, failure);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The directory lets anyone through, so only the node's own mode counts.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                  QFileDevice::ExeOther));
    const QString node = dir.filePath("004");
    QVERIFY(writeFile(node, {}));
    QVERIFY(::chmod(QFile::encodeName(node).constData(), static_cast<mode_t>(mode)) == 0);

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {kProbeOption, node});
    QVERIFY(child.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    if (child.exitCode() == 3)
        QSKIP(qPrintable("this machine lets no test give up root: " + output));
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(output.startsWith(failure + "|"), qPrintable(output));
    if (failure == "no access")
        QVERIFY2(output.contains(node) &&
                     output.contains(QString::fromLocal8Bit(std::strerror(EACCES))),
                 qPrintable(output));
}

// The real backend's error path, on a device that is not there: the reason
// is named in the error and kept for the claim.
void UsbAccessTest::backendSaysWhyItCannotOpen() {
    const auto backend = makeHidapiBackend();
    if (!backend->available())
        QSKIP("the HID library does not start on this machine");
    std::string error;
    QVERIFY(!backend->open({"9-9.9.9:9.9", 0x3A52, 0x0001, {}, {}}, error));
    QCOMPARE(backend->lastOpenFailure(), OpenFailure::Gone);
    QVERIFY2(error.find("9-9.9.9:9.9: gone") != std::string::npos, error.c_str());
}

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], kProbeOption) == 0)
        return probeAsUser(argv[2]);
    QCoreApplication app(argc, argv);
    UsbAccessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_usb_access.moc"
