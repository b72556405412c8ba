// The window's service files where the Windows program always kept them:
// the dump in the program's own folder, the vendor-ID file directly in the
// folder %Temp% names; only a regular file of the user's own is rewritten.
#include "sequence/service_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <io.h>

using namespace quelmar::sequence;

class TestServiceFilesWindows : public QObject {
    Q_OBJECT
private slots:
    void dumpIsInTheProgramsFolder() {
        QCOMPARE(QDir::fromNativeSeparators(dumpFilePath()),
                 QCoreApplication::applicationDirPath() + "/11.bin");
    }

    void vidFileIsDirectlyInTemp_data() {
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "C:\\Temp"
                               << "C:\\Temp\\V31419.tmp";
        // No separator taken away: two in a row, as the window always wrote.
        QTest::newRow("ending in a separator") << "C:\\Temp\\"
                                               << "C:\\Temp\\\\V31419.tmp";
    }
    void vidFileIsDirectlyInTemp() {
        QFETCH(QString, temp);
        QFETCH(QString, path);
        const QByteArray previous = qgetenv("Temp");
        qputenv("Temp", temp.toLocal8Bit());
        QCOMPARE(vidFilePath(), path);
        qputenv("Temp", previous);
    }

    void onlyTheUsersOwnRegularFileIsOpened() {
        QTemporaryDir dir;
        const QString file = dir.filePath("V31419.tmp");
        bool unopenable = true;
        QCOMPARE(openOwnRegularFile(QDir::toNativeSeparators(file), unopenable), -1);
        QVERIFY(!unopenable); // missing: left alone

        QVERIFY(QDir().mkdir(file));
        QCOMPARE(openOwnRegularFile(QDir::toNativeSeparators(file), unopenable), -1);
        QVERIFY(!unopenable); // a folder does not count either
        QVERIFY(QDir().rmdir(file));

        QFile made(file);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.write("old!");
        made.close();
        const int fd = openOwnRegularFile(QDir::toNativeSeparators(file), unopenable);
        QVERIFY(fd >= 0);
        QCOMPARE(::_write(fd, "\x31\x41\0\0", 4), 4);
        ::_close(fd);
        QVERIFY(made.open(QIODevice::ReadOnly));
        QCOMPARE(made.readAll(), QByteArray("\x31\x41\0\0", 4));
    }
};

QTEST_GUILESS_MAIN(TestServiceFilesWindows)
#include "tst_service_files_windows.moc"
