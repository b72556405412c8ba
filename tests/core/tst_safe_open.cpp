// The one way the programs open a file they write into at a path the user
// named: whatever stands at that path, nothing but a regular file is
// written, a link never redirects the writes, and nothing blocks.
#include "core/safe_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

using quelmar::core::OpenMode;
using quelmar::core::openRegularForReading;
using quelmar::core::openRegularForWriting;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

enum class Kind { Missing, Regular, LinkToFile, DanglingLink, Fifo, Directory, Device };

} // namespace

class TestSafeOpen : public QObject {
    Q_OBJECT
private slots:
    void whatStandsAtThePath_data();
    void whatStandsAtThePath();
    void newFileTakesTheUmask();
    void fifoWithAReaderIsRefusedToo();
    void readingTakesARegularFileOnly_data();
    void readingTakesARegularFileOnly();
};

void TestSafeOpen::whatStandsAtThePath_data() {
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
        QTest::addRow("%s: regular file", m) << int(Kind::Regular) << int(mode) << true
                                             << QByteArray(append ? "old\nnew\n" : "new\n") << "";
        QTest::addRow("%s: link to a file", m) << int(Kind::LinkToFile) << int(mode) << false
                                               << QByteArray() << "it is a symbolic link";
        QTest::addRow("%s: dangling link", m) << int(Kind::DanglingLink) << int(mode) << false
                                              << QByteArray() << "it is a symbolic link";
        QTest::addRow("%s: FIFO without a reader", m)
            << int(Kind::Fifo) << int(mode) << false << QByteArray() << "it is not a regular file";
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
    const int reader = ::open(qPrintable(path), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    std::string error;
    auto file = openRegularForWriting(path.toStdString(), OpenMode::Append, error);
    ::close(reader);
    QVERIFY(!file.isOpen());
    QCOMPARE(error, std::string("it is not a regular file"));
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
