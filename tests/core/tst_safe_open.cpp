// The one way the programs write a file at a path the user named, opened or
// replaced whole: whatever stands at that path, nothing but a regular file is
// written or replaced, a link never redirects the writes, nothing blocks, and
// the check ahead of the open says what the open would.
#include "core/safe_open.h"
#include "update/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

using quelmar::core::checkReplaceable;
using quelmar::core::checkWritable;
using quelmar::core::createRegularFile;
using quelmar::core::CreateResult;
using quelmar::core::OpenMode;
using quelmar::core::openRegularForReading;
using quelmar::core::openRegularForWriting;
using quelmar::core::replaceRegularFile;
using quelmar::core::ReplaceResult;

namespace {

// A file that cannot be opened gives a marker text instead of empty bytes, so it is not mistaken
// for an empty file in a comparison.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The QFile closes when the helper returns, so the bytes are in the file before the caller goes
// on.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What the test sets up at the path before the open; whatStandsAtThePath() turns each value into a
// real file system entry.
enum class Kind { Missing, Regular, LinkToFile, DanglingLink, Fifo, Directory, Device };

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

} // namespace

class TestSafeOpen : public QObject {
    Q_OBJECT
private slots:
    void whatStandsAtThePath_data();
    void whatStandsAtThePath();
    void newFileTakesTheUmask();
    void fifoWithAReaderIsRefusedToo();
    void replaceTakesOnlyARegularFile_data();
    void replaceTakesOnlyARegularFile();
    void replaceKeepsTheModeOrTakesTheUmask();
    void failedReplaceLeavesTheOldFile();
    void createNeverTakesWhatStandsThere_data();
    void createNeverTakesWhatStandsThere();
    void readingTakesARegularFileOnly_data();
    void readingTakesARegularFileOnly();
};

void TestSafeOpen::whatStandsAtThePath_data() {
    // Both enums travel through the table as int and are cast back in the test, so they need no
    // registration as meta types.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QByteArray>("after"); // the file at the path after writing "new\n"
    QTest::addColumn<QString>("reason");

    for (const OpenMode mode : {OpenMode::Truncate, OpenMode::Append}) {
        const bool append = mode == OpenMode::Append;
        const char* m = append ? "append" : "truncate";
        QTest::addRow("%s: missing file is created", m)
            << int(Kind::Missing) << int(mode) << true << QByteArray("new\n") << "";
        // The one row whose result depends on the mode: with "old\n" in place, appending gives
        // "old\nnew\n" and truncating gives "new\n".
        QTest::addRow("%s: regular file", m) << int(Kind::Regular) << int(mode) << true
                                             << QByteArray(append ? "old\nnew\n" : "new\n") << "";
        // For refused rows the after column stays unused, since the test returns before it
        // compares the content.
        QTest::addRow("%s: link to a file", m) << int(Kind::LinkToFile) << int(mode) << false
                                               << QByteArray() << "it is a symbolic link";
        QTest::addRow("%s: dangling link", m) << int(Kind::DanglingLink) << int(mode) << false
                                              << QByteArray() << "it is a symbolic link";
        QTest::addRow("%s: FIFO without a reader", m)
            << int(Kind::Fifo) << int(mode) << false << QByteArray() << "it is not a regular file";
        // The text here is the system's own message for EISDIR, unlike the other refusals, which
        // have wording of their own.
        QTest::addRow("%s: directory", m)
            << int(Kind::Directory) << int(mode) << false << QByteArray() << "Is a directory";
        QTest::addRow("%s: device", m) << int(Kind::Device) << int(mode) << false << QByteArray()
                                       << "it is not a regular file";
    }
}

void TestSafeOpen::whatStandsAtThePath() {
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(bool, opens);
    QFETCH(QByteArray, after);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath("out");
    const QString target = dir.filePath("target");
    put(target, "precious\n");
    switch (Kind(kind)) {
    case Kind::Missing:
        break;
    case Kind::Regular:
        put(path, "old\n");
        break;
    case Kind::LinkToFile:
        QVERIFY(QFile::link(target, path));
        break;
    case Kind::DanglingLink:
        QVERIFY(QFile::link(dir.filePath("nowhere"), path));
        break;
    case Kind::Fifo:
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
        break;
    case Kind::Directory:
        QVERIFY(QDir().mkdir(path));
        break;
    case Kind::Device:
        path = "/dev/null";
        break;
    }

    std::string error;
    // The check ahead says what the open will, and creates nothing.
    QCOMPARE(checkWritable(path.toStdString(), OpenMode(mode), error), opens);
    QCOMPARE(QString::fromStdString(error), reason);
    if (Kind(kind) == Kind::Missing)
        QVERIFY(!QFileInfo::exists(path));
    error.clear();
    const auto start = std::chrono::steady_clock::now();
    auto file = openRegularForWriting(path.toStdString(), OpenMode(mode), error);
    // Never waits for a reader; the margin is for a loaded machine.
    QVERIFY(std::chrono::steady_clock::now() - start < std::chrono::seconds(20));
    QCOMPARE(file.isOpen(), opens);
    if (!opens) {
        QCOMPARE(QString::fromStdString(error), reason);
        // What a link pointed to is untouched, and nothing was created there.
        QCOMPARE(contents(target), QByteArray("precious\n"));
        QVERIFY(!QFileInfo::exists(dir.filePath("nowhere")));
        return;
    }
    QCOMPARE(::write(file.fd(), "new\n", 4), 4);
    file.close();
    QCOMPARE(contents(path), after);
}

void TestSafeOpen::newFileTakesTheUmask() {
    QTemporaryDir dir;
    // With a umask of 027, a file asked for with 0666 ends up as 0640: write is taken from the
    // group and everything from others. The old mask is put back before the first check, so a
    // failure cannot leave it changed for later tests.
    const mode_t saved = ::umask(027);
    std::string error;
    auto file = openRegularForWriting(dir.filePath("t").toStdString(), OpenMode::Truncate, error);
    ::umask(saved);
    QVERIFY2(file.isOpen(), error.c_str());
    struct stat status {};
    QCOMPARE(::fstat(file.fd(), &status), 0);
    QCOMPARE(status.st_mode & 0777, mode_t(0640));
}

void TestSafeOpen::fifoWithAReaderIsRefusedToo() {
    QTemporaryDir dir;
    const QString path = dir.filePath("fifo");
    QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
    // Opening the read end without blocking succeeds at once, even with no writer. With a reader
    // present, a write-only open of the FIFO would succeed too, so the refusal has to come from
    // looking at the file type and not from a failed open.
    const int reader = ::open(qPrintable(path), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    std::string error;
    auto file = openRegularForWriting(path.toStdString(), OpenMode::Append, error);
    ::close(reader);
    QVERIFY(!file.isOpen());
    QCOMPARE(error, std::string("it is not a regular file"));
}

void TestSafeOpen::replaceTakesOnlyARegularFile_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason"); // empty: replaced
    QTest::newRow("missing file is created") << int(Kind::Missing) << "";
    QTest::newRow("regular file") << int(Kind::Regular) << "";
    QTest::newRow("link to a file") << int(Kind::LinkToFile) << "it is a symbolic link";
    QTest::newRow("dangling link") << int(Kind::DanglingLink) << "it is a symbolic link";
    QTest::newRow("FIFO") << int(Kind::Fifo) << "it is not a regular file";
    QTest::newRow("directory") << int(Kind::Directory) << "Is a directory";
    QTest::newRow("device node") << int(Kind::Device) << "it is not a regular file";
}

void TestSafeOpen::replaceTakesOnlyARegularFile() {
    QFETCH(int, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("out");
    const QString target = dir.filePath("target");
    put(target, "precious\n");
    switch (Kind(kind)) {
    case Kind::Missing:
        break;
    case Kind::Regular:
        put(path, "a longer old content\n");
        break;
    case Kind::LinkToFile:
        QVERIFY(QFile::link(target, path));
        break;
    case Kind::DanglingLink:
        QVERIFY(QFile::link(dir.filePath("nowhere"), path));
        break;
    case Kind::Fifo:
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
        break;
    case Kind::Directory:
        QVERIFY(QDir().mkdir(path));
        break;
    case Kind::Device:
        // A device node of its own (the one /dev/full is), so that a replace
        // that went wrong costs the machine nothing.
        if (::geteuid() != 0)
            QSKIP("making a device node needs root");
        QCOMPARE(::mknod(qPrintable(path), S_IFCHR | 0600, makedev(1, 7)), 0);
        break;
    }
    struct stat before {};
    const bool existed = ::lstat(qPrintable(path), &before) == 0;
    const QStringList entriesBefore = entriesOf(dir.path());

    std::string checked;
    const bool replaceable = checkReplaceable(path.toStdString(), checked);
    std::string error;
    const ReplaceResult result = replaceRegularFile(path.toStdString(), "new\n", 4, error);

    QCOMPARE(QString::fromStdString(checked), reason);
    QCOMPARE(replaceable, reason.isEmpty());
    QCOMPARE(QString::fromStdString(error), reason);
    QCOMPARE(contents(target), QByteArray("precious\n"));
    if (reason.isEmpty()) {
        QCOMPARE(result, ReplaceResult::Replaced);
        QCOMPARE(contents(path), QByteArray("new\n"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(entriesOf(dir.path()), (QStringList{"out", "target"}));
        return;
    }
    QCOMPARE(result, ReplaceResult::Refused);
    // The same thing stands there, and nothing new beside it.
    struct stat after {};
    QCOMPARE(::lstat(qPrintable(path), &after) == 0, existed);
    if (existed) {
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
    }
    QCOMPARE(entriesOf(dir.path()), entriesBefore);
}

void TestSafeOpen::replaceKeepsTheModeOrTakesTheUmask() {
    QTemporaryDir dir;
    const QString kept = dir.filePath("kept");
    put(kept, "old\n");
    // Its permissions are kept, a set-user-ID bit is not.
    QCOMPARE(::chmod(qPrintable(kept), 04604), 0);
    const QString created = dir.filePath("created");
    const mode_t saved = ::umask(027);
    std::string error;
    const ReplaceResult replaced = replaceRegularFile(kept.toStdString(), "new\n", 4, error);
    const ReplaceResult made = replaceRegularFile(created.toStdString(), "new\n", 4, error);
    ::umask(saved);
    QCOMPARE(replaced, ReplaceResult::Replaced);
    QCOMPARE(made, ReplaceResult::Replaced);
    struct stat status {};
    QCOMPARE(::stat(qPrintable(kept), &status), 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0604));
    QCOMPARE(::stat(qPrintable(created), &status), 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0640));
}

void TestSafeOpen::failedReplaceLeavesTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("out");
    put(path, "old\n");
    const QByteArray bytes(4096, 'x');
    std::string error;
    ReplaceResult result = ReplaceResult::Replaced;
    {
        // The disk takes a part of the new bytes only.
        quelmar::testing::FileSizeLimit limit(1024);
        QVERIFY(limit.active());
        result = replaceRegularFile(path.toStdString(), bytes.data(), bytes.size(), error);
    }
    QCOMPARE(result, ReplaceResult::WriteFailed);
    QCOMPARE(QString::fromStdString(error), QString::fromLocal8Bit(std::strerror(EFBIG)));
    QCOMPARE(contents(path), QByteArray("old\n"));
    QCOMPARE(entriesOf(dir.path()), QStringList{"out"});

    // A folder that is not there: refused before any byte, as the check says.
    const std::string nowhere = dir.filePath("missing/out").toStdString();
    std::string checked;
    QVERIFY(!checkReplaceable(nowhere, checked));
    QCOMPARE(replaceRegularFile(nowhere, "new\n", 4, error), ReplaceResult::Refused);
    QCOMPARE(error, checked);
    QCOMPARE(QString::fromStdString(error), QString::fromLocal8Bit(std::strerror(ENOENT)));
}

// A new file only where nothing stands: a regular file there is told as
// such and kept, anything else refused as a replace refuses it.
void TestSafeOpen::createNeverTakesWhatStandsThere_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file is created")
        << int(Kind::Missing) << int(CreateResult::Created) << "";
    QTest::newRow("regular file is kept") << int(Kind::Regular) << int(CreateResult::Exists) << "";
    QTest::newRow("link to a file")
        << int(Kind::LinkToFile) << int(CreateResult::Refused) << "it is a symbolic link";
    QTest::newRow("FIFO") << int(Kind::Fifo) << int(CreateResult::Refused)
                          << "it is not a regular file";
}

void TestSafeOpen::createNeverTakesWhatStandsThere() {
    QFETCH(int, kind);
    QFETCH(int, result);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("out");
    const QString target = dir.filePath("target");
    put(target, "precious\n");
    if (Kind(kind) == Kind::Regular)
        put(path, "an earlier export\n");
    else if (Kind(kind) == Kind::LinkToFile)
        QVERIFY(QFile::link(target, path));
    else if (Kind(kind) == Kind::Fifo)
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
    const QStringList entriesBefore = entriesOf(dir.path());

    std::string error;
    QCOMPARE(int(createRegularFile(path.toStdString(), "new\n", 4, error)), result);
    QCOMPARE(QString::fromStdString(error), reason);
    QCOMPARE(contents(target), QByteArray("precious\n"));
    if (CreateResult(result) == CreateResult::Created) {
        QCOMPARE(contents(path), QByteArray("new\n"));
        QCOMPARE(entriesOf(dir.path()), (QStringList{"out", "target"}));
        return;
    }
    if (Kind(kind) == Kind::Regular)
        QCOMPARE(contents(path), QByteArray("an earlier export\n"));
    // Nothing new beside it.
    QCOMPARE(entriesOf(dir.path()), entriesBefore);
}

// A file named for reading: the same rules, and a FIFO with no writer does
// not hold the program up.
void TestSafeOpen::readingTakesARegularFileOnly_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason"); // empty: it opens
    QTest::newRow("regular file") << int(Kind::Regular) << "";
    QTest::newRow("missing") << int(Kind::Missing) << "No such file or directory";
    QTest::newRow("link to a file") << int(Kind::LinkToFile) << "it is a symbolic link";
    QTest::newRow("FIFO") << int(Kind::Fifo) << "it is not a regular file";
    QTest::newRow("directory") << int(Kind::Directory) << "it is not a regular file";
    QTest::newRow("device") << int(Kind::Device) << "it is not a regular file";
}

void TestSafeOpen::readingTakesARegularFileOnly() {
    QFETCH(int, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath("in");
    put(dir.filePath("target"), "precious\n");
    switch (Kind(kind)) {
    case Kind::Regular:
        put(path, "old\n");
        break;
    case Kind::LinkToFile:
        QVERIFY(QFile::link(dir.filePath("target"), path));
        break;
    case Kind::Fifo:
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
        break;
    case Kind::Directory:
        QVERIFY(QDir().mkdir(path));
        break;
    case Kind::Device:
        path = "/dev/zero";
        break;
    case Kind::Missing:
    case Kind::DanglingLink:
        break;
    }
    std::string error;
    const auto file = openRegularForReading(path.toStdString(), error);
    QCOMPARE(file.isOpen(), reason.isEmpty());
    QCOMPARE(QString::fromStdString(error), reason);
    if (file.isOpen()) {
        char text[8] = {};
        QCOMPARE(::read(file.fd(), text, sizeof text), ssize_t(4));
        QCOMPARE(QByteArray(text), QByteArray("old\n"));
    }
}

QTEST_GUILESS_MAIN(TestSafeOpen)
#include "tst_safe_open.moc"
