// Sentences that send the user the right way: a controller another program
// holds is told as such, with that program where /proc names it, not as a
// matter of udev rules; a journal folder that cannot be written is named,
// and what to fix is said instead of a re-plug that cannot help.
#include "cli/cli_run.h"
#include "cli/reporter.h"
#include "cli/update_report.h"
#include "devicelink/hid_device_list.h"
#include "devicelink/usb_access.h"
#include "quelmar_config.h"
#include "support/fake_hid_backend.h"
#include "update/firmware_image.h"
#include "update/gang.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

using namespace quelmar;
using namespace quelmar::testing;

namespace {

// What the update command puts on stderr for a controller that refuses
// to be opened for `failure`; `holders` is what the backend finds holding it.
QString refusalSentence(devicelink::OpenFailure failure, const std::string& holders) {
    // Adds a settable answer to the fake backend, so the holder's name in the sentence comes from
    // the test row and not from the machine's real processes.
    class Backend : public FakeHidBackend {
    public:
        std::string holders;
        std::string holdersOf(const devicelink::DeviceInfo&) const override { return holders; }
    };
    // All settings and the plugged controller must be in place before the backend is moved into
    // the device list below; after that this pointer is empty.
    auto backend = std::make_unique<Backend>();
    backend->holders = holders;
    backend->failOpens = 1000;
    backend->failOpensWith = failure;
    backend->plug(static_cast<std::uint16_t>(config::kDefaultNormalVid), 0xD115);

    std::array<std::uint8_t, kFwSize> image{};
    const update::ImageInfo info = update::prepareImage(image, true);
    std::FILE* out = std::tmpfile();
    // The reporter writes to temporary files, so its text can be read back here. They are opened
    // outside the block below and outlive all that writes to them.
    std::FILE* err = std::tmpfile();
    {
        cli::Reporter reporter(cli::Style::Plain, out, err);
        cli::UpdateReport report(reporter, info.version, false, false);
        devicelink::HidDeviceList hid(std::move(backend));
        update::Gang gang(hid, report, image, info.version, update::GangSettings{});
        QEventLoop loop;
        // Set before start(), so that the end of the run finds its handler.
        gang.finished = [&](update::RunEnd) {
            loop.quit();
        };
        gang.start();
        // Ends the loop even if the run never finishes. The caller then checks whatever was
        // written by that time, so a missing sentence fails the test instead of hanging it.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit); // a wide margin
        loop.exec();
    }
    // The position is at the end after writing. Going back to the start is also what C requires
    // between writing and reading on one stream.
    std::rewind(err);
    QByteArray bytes;
    char buffer[4096];
    std::size_t n = 0;
    // Reads in pieces until nothing is left, so the text may be longer than the buffer: 5000 bytes
    // arrive as 4096 and then 904.
    while ((n = std::fread(buffer, 1, sizeof buffer, err)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(n));
    std::fclose(out);
    std::fclose(err);
    return QString::fromUtf8(bytes);
}

} // namespace

class TestCliAdvice : public QObject {
    Q_OBJECT
private slots:
    void aRefusedControllerIsToldByItsCause_data();
    void aRefusedControllerIsToldByItsCause();
    void holdersAreFoundThroughProc();
    void anUnusableJournalFolderIsNamed_data();
    void anUnusableJournalFolderIsNamed();
};

void TestCliAdvice::aRefusedControllerIsToldByItsCause_data() {
    QTest::addColumn<devicelink::OpenFailure>("failure");
    QTest::addColumn<QString>("holders");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("never");

    QTest::newRow("permissions") << devicelink::OpenFailure::NoAccess << ""
                                 << "udev rules"
                                 << "another program";
    QTest::newRow("busy, holder known") << devicelink::OpenFailure::Busy << "steam (pid 4242)"
                                        << "is held by another program (steam (pid 4242)). Close it"
                                        << "udev";
    QTest::newRow("busy, holder unknown") << devicelink::OpenFailure::Busy << ""
                                          << "is held by another program. Close it"
                                          << "udev";
    QTest::newRow("pulled out first") << devicelink::OpenFailure::Gone << ""
                                      << "was unplugged before it could be opened. Plug it in "
                                         "again"
                                      << "udev";
}

void TestCliAdvice::aRefusedControllerIsToldByItsCause() {
    QFETCH(devicelink::OpenFailure, failure);
    QFETCH(QString, holders);
    QFETCH(QString, says);
    QFETCH(QString, never);
    const QString err = refusalSentence(failure, holders.toStdString());
    QVERIFY2(err.contains(says), qPrintable(err));
    QVERIFY2(!err.contains(never), qPrintable(err));
}

// The real /proc: this very process holds a file open, and is named.
void TestCliAdvice::holdersAreFoundThroughProc() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString held = dir.filePath("node");
    const QString free = dir.filePath("other");
    // Each QFile closes at the end of its turn, so both files exist but neither is held. Only the
    // descriptor opened next makes a difference between them.
    for (const QString& name : {held, free}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    // Both lookups run while the descriptor is open, with no check before the close, since a
    // failing one would return and leave it open.
    const std::string holders = devicelink::holdersOf(held.toStdString());
    const std::string none = devicelink::holdersOf(free.toStdString());
    ::close(fd);
    const std::string me = "(pid " + std::to_string(::getpid()) + ")";
    QVERIFY2(holders.find(me) != std::string::npos, holders.c_str());
    // Tied to the name of this test program: renaming the binary means changing this text.
    QVERIFY2(holders.find("tst_cli_advice") != std::string::npos, holders.c_str());
    QVERIFY2(none.empty(), none.c_str());
}

void TestCliAdvice::anUnusableJournalFolderIsNamed_data() {
    QTest::addColumn<QString>("stateHome");
    // Root may write anywhere: a folder that cannot be one stands for an
    // unwritable one.
    QTest::newRow("state home is a file") << "file";
    QTest::newRow("state home is a link to itself") << "loop";
}

void TestCliAdvice::anUnusableJournalFolderIsNamed() {
    QFETCH(QString, stateHome);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The row's value serves twice, as the choice of case and as the name of the entry made in the
    // temporary folder.
    const QString home = dir.filePath(stateHome);
    if (stateHome == "file") {
        QFile file(home);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        // Resolving a link that points to itself fails, so no folder can be created beneath it,
        // whoever runs the test. In the other case the parent is a plain file, with the same
        // effect.
        QVERIFY(QFile::link(home, home));
    }
    const QByteArray before = qgetenv("XDG_STATE_HOME");
    // runCli copies this process's environment for the child, so the variable has to be set here
    // before the call. It is put back before the first check, because a failing check returns
    // early and would leave the broken folder to later tests.
    qputenv("XDG_STATE_HOME", QFile::encodeName(home));
    const CliRun run = runCli({"update", "--simulate=loader,speed=10"});
    qputenv("XDG_STATE_HOME", before);

    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    // The message must name the program's own folder below the state home, not just the state home
    // the user set.
    const QString folder = home + "/quelmar-d115";
    QVERIFY2(run.err.contains("the journal folder " + folder + " cannot be written"),
             qPrintable(run.err));
    QVERIFY2(run.err.contains("stopped before anything was erased"), qPrintable(run.err));
    QVERIFY2(!run.err.contains("plug it in again"), qPrintable(run.err));
}

// No display is needed, but the event loop and timer in refusalSentence need the core application
// that this macro creates.
QTEST_GUILESS_MAIN(TestCliAdvice)
#include "tst_cli_advice.moc"
