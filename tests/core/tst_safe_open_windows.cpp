// The rules of safe_open on Windows, on the real file system: a regular
// file is written, appended to, read and replaced whole; a folder, a device
// (NUL, a named pipe) and a reparse point are refused with the words Linux
// gives for a folder, a FIFO and a link, and a pipe is never connected to.
#include "core/safe_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <io.h>

#include <string>

using quelmar::core::checkReplaceable;
using quelmar::core::checkWritable;
using quelmar::core::createRegularFile;
using quelmar::core::CreateResult;
using quelmar::core::OpenMode;
using quelmar::core::openRegularForReading;
using quelmar::core::openRegularForWriting;
using quelmar::core::readLastByte;
using quelmar::core::replaceRegularFile;
using quelmar::core::ReplaceResult;
using quelmar::core::syncToDisk;
using quelmar::core::writeWhole;

namespace {

enum class Kind { Missing, Regular, Folder, NulDevice, LinkToFile, DanglingLink };

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

std::string native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

// A symbolic link the system shows as a reparse point; false where it
// makes none or shows it as the file it leads to.
bool makeLink(const QString& target, const QString& link) {
    const std::wstring from = QDir::toNativeSeparators(link).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
    if (!::CreateSymbolicLinkW(from.c_str(), to.c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return false;
    const DWORD attributes = ::GetFileAttributesW(from.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

} // namespace

class TestSafeOpenWindows : public QObject {
    Q_OBJECT
private slots:
    void whatStandsAtThePath_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("reason");
        for (const OpenMode mode : {OpenMode::Truncate, OpenMode::Append}) {
            const bool append = mode == OpenMode::Append;
            const char* m = append ? "append" : "truncate";
            QTest::addRow("%s: missing file is created", m)
                << int(Kind::Missing) << int(mode) << true << QByteArray("new\n") << "";
            QTest::addRow("%s: regular file", m)
                << int(Kind::Regular) << int(mode) << true
                << QByteArray(append ? "old\nnew\n" : "new\n") << "";
            QTest::addRow("%s: folder", m)
                << int(Kind::Folder) << int(mode) << false << QByteArray() << "Is a directory";
            QTest::addRow("%s: NUL", m) << int(Kind::NulDevice) << int(mode) << false
                                        << QByteArray() << "it is not a regular file";
            QTest::addRow("%s: link to a file", m) << int(Kind::LinkToFile) << int(mode) << false
                                                   << QByteArray() << "it is a symbolic link";
            QTest::addRow("%s: dangling link", m) << int(Kind::DanglingLink) << int(mode) << false
                                                  << QByteArray() << "it is a symbolic link";
        }
    }
    void whatStandsAtThePath() {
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
        case Kind::Folder:
            QVERIFY(QDir().mkdir(path));
            break;
        case Kind::NulDevice:
            path = "NUL";
            break;
        case Kind::LinkToFile:
            if (!makeLink(target, path))
                QSKIP("this system shows no symbolic link as a reparse point");
            break;
        case Kind::DanglingLink:
            if (!makeLink(dir.filePath("nowhere"), path))
                QSKIP("this system shows no symbolic link as a reparse point");
            break;
        }
        std::string error;
        QCOMPARE(checkWritable(native(path), OpenMode(mode), error), opens);
        QCOMPARE(QString::fromStdString(error), reason);
        if (Kind(kind) == Kind::Missing)
            QVERIFY(!QFileInfo::exists(path));
        error.clear();
        auto file = openRegularForWriting(native(path), OpenMode(mode), error);
        QCOMPARE(file.isOpen(), opens);
        if (!opens) {
            QCOMPARE(QString::fromStdString(error), reason);
            QCOMPARE(contents(target), QByteArray("precious\n"));
            QVERIFY(!QFileInfo::exists(dir.filePath("nowhere")));
            return;
        }
        QVERIFY(writeWhole(file.fd(), "new\n", 4, error));
        file.close();
        QCOMPARE(contents(path), after);
    }

    // Opening a pipe would connect to its server and take the one instance
    // it offers: the open says no before that.
    void namedPipeIsRefusedUntouched() {
        const QString name =
            QStringLiteral("\\\\.\\pipe\\quelmar-d115-test-%1").arg(::GetCurrentProcessId());
        const HANDLE server = ::CreateNamedPipeW(name.toStdWString().c_str(), PIPE_ACCESS_INBOUND,
                                                 PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
        QVERIFY(server != INVALID_HANDLE_VALUE);
        std::string error;
        auto file = openRegularForWriting(name.toStdString(), OpenMode::Append, error);
        QVERIFY(!file.isOpen());
        QCOMPARE(error, std::string("it is not a regular file"));
        // The instance is still free for a client of its own.
        const HANDLE client = ::CreateFileW(name.toStdWString().c_str(), GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr);
        QVERIFY(client != INVALID_HANDLE_VALUE);
        ::CloseHandle(client);
        ::CloseHandle(server);
    }

    // Every line lands whole at the end, beside another writer; the last
    // byte tells whether a line was cut, and the bytes reach the disk.
    void appendedLinesStayWhole() {
        QTemporaryDir dir;
        const std::string path = native(dir.filePath("results.jsonl"));
        std::string error;
        auto first = openRegularForWriting(path, OpenMode::Append, error);
        auto second = openRegularForWriting(path, OpenMode::Append, error);
        QVERIFY(first.isOpen() && second.isOpen());
        char last = 0;
        QVERIFY(!readLastByte(first.fd(), last));
        QVERIFY(writeWhole(first.fd(), "one\n", 4, error));
        QVERIFY(writeWhole(second.fd(), "two\n", 4, error));
        QVERIFY(writeWhole(first.fd(), "thr", 3, error));
        QVERIFY(readLastByte(second.fd(), last));
        QCOMPARE(last, 'r');
        QVERIFY2(syncToDisk(first.fd(), error), error.c_str());
        first.close();
        second.close();
        QCOMPARE(contents(dir.filePath("results.jsonl")), QByteArray("one\ntwo\nthr"));
    }

    void replaceTakesOnlyARegularFile_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason"); // empty: replaced
        QTest::newRow("missing file is created") << int(Kind::Missing) << "";
        QTest::newRow("regular file") << int(Kind::Regular) << "";
        QTest::newRow("folder") << int(Kind::Folder) << "Is a directory";
        QTest::newRow("link to a file") << int(Kind::LinkToFile) << "it is a symbolic link";
    }
    void replaceTakesOnlyARegularFile() {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("out");
        const QString target = dir.filePath("target");
        put(target, "precious\n");
        if (Kind(kind) == Kind::Regular)
            put(path, "old\n");
        if (Kind(kind) == Kind::Folder)
            QVERIFY(QDir().mkdir(path));
        if (Kind(kind) == Kind::LinkToFile && !makeLink(target, path))
            QSKIP("this system shows no symbolic link as a reparse point");
        std::string error;
        QCOMPARE(checkReplaceable(native(path), error), reason.isEmpty());
        error.clear();
        const ReplaceResult result = replaceRegularFile(native(path), "new\n", 4, error);
        QCOMPARE(QString::fromStdString(error), reason);
        QCOMPARE(result, reason.isEmpty() ? ReplaceResult::Replaced : ReplaceResult::Refused);
        if (reason.isEmpty())
            QCOMPARE(contents(path), QByteArray("new\n"));
        QCOMPARE(contents(target), QByteArray("precious\n"));
        // Nothing is left beside it: the new file took the old one's place.
        QStringList expected{"out", "target"};
        QCOMPARE(entriesOf(dir.path()), expected);
    }

    // An export never takes what stands at its path: an earlier file there
    // is for the user to give up, anything else is refused.
    void createNeverTakesWhatStandsThere_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("result");
        QTest::newRow("nothing there") << int(Kind::Missing) << int(CreateResult::Created);
        QTest::newRow("an earlier file") << int(Kind::Regular) << int(CreateResult::Exists);
        QTest::newRow("folder") << int(Kind::Folder) << int(CreateResult::Refused);
    }
    void createNeverTakesWhatStandsThere() {
        QFETCH(int, kind);
        QFETCH(int, result);
        QTemporaryDir dir;
        const QString path = dir.filePath("out");
        if (Kind(kind) == Kind::Regular)
            put(path, "an earlier export\n");
        if (Kind(kind) == Kind::Folder)
            QVERIFY(QDir().mkdir(path));
        std::string error;
        QCOMPARE(int(createRegularFile(native(path), "new\n", 4, error)), result);
        if (CreateResult(result) == CreateResult::Created)
            QCOMPARE(contents(path), QByteArray("new\n"));
        if (Kind(kind) == Kind::Regular)
            QCOMPARE(contents(path), QByteArray("an earlier export\n"));
        // Nothing new beside it.
        QCOMPARE(entriesOf(dir.path()), QStringList{"out"});
    }

    // A read-only file is the user's word to leave it: it stays.
    void readOnlyFileIsNotReplaced() {
        QTemporaryDir dir;
        const QString path = dir.filePath("11.bin");
        put(path, "old\n");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        std::string error;
        QCOMPARE(replaceRegularFile(native(path), "new\n", 4, error), ReplaceResult::Refused);
        QCOMPARE(error, std::string("Permission denied"));
        QCOMPARE(contents(path), QByteArray("old\n"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    void readingTakesARegularFileOnly_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("opens");
        QTest::newRow("regular file") << int(Kind::Regular) << true;
        QTest::newRow("missing") << int(Kind::Missing) << false;
        QTest::newRow("folder") << int(Kind::Folder) << false;
        QTest::newRow("NUL") << int(Kind::NulDevice) << false;
        QTest::newRow("link to a file") << int(Kind::LinkToFile) << false;
    }
    void readingTakesARegularFileOnly() {
        QFETCH(int, kind);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        QString path = dir.filePath("in");
        const QString target = dir.filePath("target");
        put(target, "precious\n");
        if (Kind(kind) == Kind::Regular)
            put(path, "text\n");
        if (Kind(kind) == Kind::Folder)
            QVERIFY(QDir().mkdir(path));
        if (Kind(kind) == Kind::NulDevice)
            path = "NUL";
        if (Kind(kind) == Kind::LinkToFile && !makeLink(target, path))
            QSKIP("this system shows no symbolic link as a reparse point");
        std::string error;
        const auto file = openRegularForReading(native(path), error);
        QCOMPARE(file.isOpen(), opens);
        QCOMPARE(error.empty(), opens);
        if (opens) {
            char buffer[16] = {};
            QCOMPARE(::_read(file.fd(), buffer, sizeof buffer), 5);
            QCOMPARE(QByteArray(buffer), QByteArray("text\n"));
        }
    }
};

QTEST_GUILESS_MAIN(TestSafeOpenWindows)
#include "tst_safe_open_windows.moc"
