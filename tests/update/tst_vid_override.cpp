// The VID field's helpers and the vendor-ID override with its four-byte file.
#include "file_size_limit.h"
#include "sequence/app_state.h"
#include "sequence/service_functions.h"
#include "support/fake_hid_backend.h"
#include "support/fake_window_view.h"
#include "support/test_files.h"
#include "update/controller_identity.h"

#include "devicelink/hid_device_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;

namespace {

using quelmar::testing::readAll;
using quelmar::testing::writeAll;

// Spelled out here and not taken from the service, so a changed name there makes these tests fail.
const QString kVidFile = QStringLiteral("V31419.tmp");

} // namespace

// Most override tests place something at vidPath(), fill view_.vid, call saveVidOverride() and
// then compare state_, the bytes on disk and the view's messages and errors.
class VidOverrideTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir temp_;
    // Stands before context_ and service_ because members are initialised in declaration order and
    // both are built from it. init() assigns new contents to this same object, so what was built
    // from it stays usable.
    AppState state_;
    testing::FakeWindowView view_;
    // Only rescanAll needs a device list, and these tests leave it alone.
    devicelink::HidDeviceList deviceList_{
        std::make_unique<testing::FakeHidBackend>(/*available=*/false)};
    UpdateContext context_ = contextOf(state_);
    ServiceFunctions service_{state_, context_, state_.DumpBuf, view_, deviceList_};
    QByteArray savedTemp_;
    // Tells an unset Temp from an empty one, since qgetenv() gives empty bytes for both and
    // cleanupTestCase() has to put back the right one.
    bool hadTemp_ = false;

    QString vidPath() const { return temp_.path() + "/" + kVidFile; }

private slots:
    void initTestCase() {
        QVERIFY(temp_.isValid());
        hadTemp_ = qEnvironmentVariableIsSet("Temp");
        savedTemp_ = qgetenv("Temp");
    }
    // Runs before each test function and each data row, so no row sees the state, file or
    // directory of the row before.
    void init() {
        state_ = AppState{};
        view_ = testing::FakeWindowView{};
        // Removes a plain file or a link, but not a directory; the next line deals with the one
        // directoryIsNoFile() leaves behind.
        QFile::remove(vidPath());
        QDir(vidPath()).removeRecursively();
        // Set anew each time because some tests unset Temp or give it another form.
        qputenv("Temp", temp_.path().toLocal8Bit());
    }
    void cleanupTestCase() {
        if (hadTemp_)
            qputenv("Temp", savedTemp_);
        else
            qunsetenv("Temp");
    }

    // Both letter cases count, so "ab" and "AB" are each 10 * 16 + 11 = 171. One bad character
    // anywhere makes the whole result -1, while an empty text gives 0.
    void hexToIntCases_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("ab") << "ab" << 171;
        QTest::newRow("AB") << "AB" << 171;
        QTest::newRow("00ff") << "00ff" << 255;
        QTest::newRow("ffff") << "ffff" << 65535;
        QTest::newRow("mixed case") << "aB12" << 0xAB12;
        QTest::newRow("g") << "g" << -1;
        QTest::newRow("-1") << "-1" << -1;
        QTest::newRow("blank then 1") << " 1" << -1;
        QTest::newRow("bad digit after good ones") << "12g4" << -1;
        QTest::newRow("full-width A is no digit") << QString(QChar(0xFF21)) << -1;
        // The largest value a signed 32-bit int can hold.
        QTest::newRow("eight digits") << "7fffffff" << 0x7FFFFFFF;
    }
    void hexToIntCases() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(hexToInt(text), expected);
    }

    // Control codes are refused along with non-hex characters, so the shortcuts for copy and
    // paste, codes 3 and 22, do not pass; backspace, code 8, is the one exception.
    void keyFilter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("passes");
        QTest::newRow("G") << int('G') << false;
        QTest::newRow("g") << int('g') << false;
        QTest::newRow("blank") << int(' ') << false;
        QTest::newRow("-") << int('-') << false;
        QTest::newRow("Ctrl+V") << 22 << false;
        QTest::newRow("Ctrl+C") << 3 << false;
        QTest::newRow("Enter") << 13 << false;
        QTest::newRow("Escape") << 27 << false;
        QTest::newRow("0") << int('0') << true;
        QTest::newRow("9") << int('9') << true;
        QTest::newRow("f") << int('f') << true;
        QTest::newRow("F") << int('F') << true;
        QTest::newRow("backspace") << 8 << true;
    }
    void keyFilter() {
        QFETCH(int, key);
        QFETCH(bool, passes);
        const char typed = static_cast<char>(key);
        // A key that passes comes back unchanged, in its own case; a refused one becomes the zero
        // character.
        QCOMPARE(filterVidKey(typed), passes ? typed : char{0});
    }

    // Three characters end the call with a message before the path is even built, which the empty
    // VidFilePath shows. vidPath() does not read the environment, so the file can still be
    // checked.
    void tooShort() {
        qunsetenv("Temp"); // would give a path at the root, were it read
        QVERIFY(writeAll(vidPath(), "keep"));
        view_.vid = "ab1";
        service_.saveVidOverride();
        QCOMPARE(view_.messages, QStringList{"VID error"});
        QVERIFY(state_.VidFilePath.isEmpty());
        QCOMPARE(state_.NormalVid, AppState{}.NormalVid);
        QCOMPARE(readAll(vidPath()), QByteArray("keep"));
    }

    void override_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("before"); // null: no file
        QTest::addColumn<int>("vid");
        QTest::addColumn<QByteArray>("after");
        const int unchanged = AppState{}.NormalVid;
        // With no file there is no override: the vendor ID keeps its default and no file is
        // created.
        QTest::newRow("no file") << "ab12" << QByteArray() << unchanged << QByteArray();
        // The value is stored low byte first, so 0xAB12 becomes 12 AB 00 00. The explicit length
        // keeps the zero bytes, at which the literal would otherwise end.
        QTest::newRow("ab12") << "ab12" << QByteArray("") << 0xAB12
                              << QByteArray("\x12\xAB\x00\x00", 4);
        // Ten bytes shrink to four, so nothing of the old contents may remain after the new value.
        QTest::newRow("longer file rewritten whole")
            << "00FF" << QByteArray("0123456789") << 0x00FF << QByteArray("\xFF\x00\x00\x00", 4);
        // The bad digit gives -1, which stays -1 in NormalVid, while the file receives its low 16
        // bits, FF FF, followed by two zero bytes.
        QTest::newRow("non-hex character")
            << "12g4" << QByteArray("") << -1 << QByteArray("\xFF\xFF\x00\x00", 4);
        const QString formCreateText =
            QStringLiteral("%1").arg(unchanged, 4, 16, QLatin1Char('0')).toUpper();
        // The expected bytes are worked out from the default itself, low byte first, so this row
        // holds whatever default is configured.
        QTest::newRow("field as FormCreate filled it")
            << formCreateText << QByteArray("") << unchanged
            << QByteArray::fromHex(QStringLiteral("%1%2%3")
                                       .arg(unchanged & 0xFF, 2, 16, QLatin1Char('0'))
                                       .arg((unchanged >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                                       .arg("0000")
                                       .toLatin1());
    }
    void override() {
        QFETCH(QString, text);
        QFETCH(QByteArray, before);
        QFETCH(int, vid);
        QFETCH(QByteArray, after);
        // QByteArray("") is empty but not null, so it creates an empty file, which is enough to
        // switch the override on.
        if (!before.isNull())
            QVERIFY(writeAll(vidPath(), before));
        view_.vid = text;

        service_.saveVidOverride();

        // The path is recorded even when no file is found there.
        QCOMPARE(state_.VidFilePath, vidPath());
        QCOMPARE(state_.NormalVid, vid);
        QCOMPARE(QFile::exists(vidPath()), !before.isNull());
        QCOMPARE(readAll(vidPath()), after);
        QVERIFY(view_.messages.isEmpty());
        QVERIFY(view_.errors.isEmpty());
    }

    void overrideToMinusOneMatchesNoDevice() {
        QVERIFY(writeAll(vidPath(), ""));
        // Four characters pass the length check, but the minus sign is no hex digit, so hexToInt()
        // gives -1.
        view_.vid = "-abc";
        service_.saveVidOverride();
        QCOMPARE(state_.NormalVid, -1);
        // 0xFFFF is the telling case: widened without sign it is 65535, not -1.
        for (int vid : {0x0000, 0x3A51, 0xFFFF})
            QVERIFY(!vidMatches(static_cast<std::uint16_t>(vid), state_.NormalVid));
    }

    // A directory of that name counts as no file: the default stays, the directory survives and no
    // error is shown.
    void directoryIsNoFile() {
        QVERIFY(QDir().mkpath(vidPath()));
        view_.vid = "ab12";
        service_.saveVidOverride();
        QCOMPARE(state_.NormalVid, AppState{}.NormalVid);
        QVERIFY(QFileInfo(vidPath()).isDir());
        QVERIFY(view_.errors.isEmpty());
    }

    // Temp may be shared: a link there must not lead the write elsewhere.
    void linkIsNoFile() {
        // The target lies beside the link, and its unchanged "keep" shows that nothing was written
        // through it.
        const QString target = temp_.path() + "/target";
        QVERIFY(writeAll(target, "keep"));
        QVERIFY(QFile::link(target, vidPath()));
        view_.vid = "ab12";
        service_.saveVidOverride();
        QCOMPARE(state_.NormalVid, AppState{}.NormalVid);
        QCOMPARE(readAll(target), QByteArray("keep"));
        QVERIFY(view_.errors.isEmpty());
    }

    // An unset Temp reads as an empty text, so the path becomes the file name directly under the
    // root.
    void tempUnset() {
        qunsetenv("Temp");
        // With such a file present the override would take effect and rewrite it, so the test
        // stands aside.
        if (QFile::exists("/" + kVidFile))
            QSKIP("this machine has a vendor-ID file at the root");
        view_.vid = "ab12";
        service_.saveVidOverride();
        QCOMPARE(state_.VidFilePath, "/" + kVidFile);
        QCOMPARE(state_.NormalVid, AppState{}.NormalVid);
        QVERIFY(!QFile::exists("/" + kVidFile));
        QVERIFY(view_.messages.isEmpty());
    }

    // The separator is added without looking at how Temp ends. The doubled slash still names the
    // same file, which is why vidPath(), with a single one, can read it back.
    void tempEndingInSeparator() {
        qputenv("Temp", (temp_.path() + "/").toLocal8Bit());
        QVERIFY(writeAll(vidPath(), ""));
        view_.vid = "ab12";
        service_.saveVidOverride();
        QCOMPARE(state_.VidFilePath, temp_.path() + "//" + kVidFile);
        QCOMPARE(readAll(vidPath()), QByteArray("\x12\xAB\x00\x00", 4));
    }

    void failedWrite() {
        QVERIFY(writeAll(vidPath(), ""));
        view_.vid = "ab12";
        {
            // The limit lives only inside this block, so it has ended before the comparisons below
            // run.
            testing::FileSizeLimit limit(2);
            QVERIFY(limit.active());
            service_.saveVidOverride();
        }
        QCOMPARE(view_.errors, QStringList{"Stream write error."});
        // The value is taken before the file is written.
        QCOMPARE(state_.NormalVid, 0xAB12);
        QVERIFY(view_.messages.isEmpty());
    }
};

// Needs an application object but no display, as the window is a fake.
QTEST_GUILESS_MAIN(VidOverrideTest)
#include "tst_vid_override.moc"
