// Image preparation: checksum, the word transform, version text, Button1Click,
// and the image the build embedded.
#include "data/firmware_data.h"
#include "quelmar_config.h"
#include "sequence/app_state.h"
#include "support/fake_window_view.h"
#include "update/firmware_image.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <array>
#include <cstdint>
#include <vector>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;

namespace {

using Buffer = std::array<std::uint8_t, kFwSize>;
constexpr std::uint16_t kKey = config::kScrambleKey;
// The image holds 16384 / 2 = 8192 words, numbered 0 to 8191, so stopping after word 8188 leaves
// three words, the last six bytes, as they were.
constexpr std::size_t kLastScrambledWord = 8188;

// Words are little-endian: bytes 34 12 at 2 * j read as 0x1234. The shift binds tighter than the
// OR, so only the second byte is moved up. Valid for j below kFwSize / 2.
std::uint16_t wordAt(const Buffer& buf, std::size_t j) {
    return static_cast<std::uint16_t>(buf[2 * j] | buf[2 * j + 1] << 8);
}

void setWord(Buffer& buf, std::size_t j, std::uint16_t w) {
    buf[2 * j] = static_cast<std::uint8_t>(w & 0xFF);
    buf[2 * j + 1] = static_cast<std::uint8_t>(w >> 8);
}

Buffer filled(std::uint8_t value) {
    Buffer buf;
    buf.fill(value);
    return buf;
}

// Every byte value, with words 0 and the key sprinkled in, up to the very end.
Buffer mixed() {
    Buffer buf;
    // A fixed seed and wrapping unsigned arithmetic give the same bytes on every run, so a failing
    // word can be reproduced.
    std::uint32_t x = 0x2468ACE1;
    for (auto& b : buf) {
        x = x * 1103515245u + 12345u;
        // Bits 16 to 23 are taken because the low bits of such a generator repeat after very few
        // steps.
        b = static_cast<std::uint8_t>(x >> 16);
    }
    for (std::size_t j = 0; j < kFwSize / 2; j += 97)
        setWord(buf, j, 0);
    // Runs after the zeros, so where both strides meet the key wins.
    for (std::size_t j = 5; j < kFwSize / 2; j += 89)
        setWord(buf, j, kKey);
    // Together with the next loop this puts a zero and a key word on each side of the boundary:
    // 8187 is zero, 8188 and 8189 are the key, 8190 is zero. These writes come last so that the
    // strides cannot overwrite them.
    for (std::size_t j : {kLastScrambledWord - 1, kLastScrambledWord + 2})
        setWord(buf, j, 0);
    for (std::size_t j : {kLastScrambledWord, kLastScrambledWord + 1})
        setWord(buf, j, kKey);
    return buf;
}

// Alternates a word that the transform must change (0x0001, even j) with one it must leave alone
// (the key, odd j).
Buffer keyWords() {
    Buffer buf{};
    for (std::size_t j = 0; j < kFwSize / 2; ++j)
        setWord(buf, j, j % 2 ? kKey : 0x0001);
    return buf;
}

// A file that cannot be opened, or whose size is not exactly kFwSize, yields an all-zero buffer
// instead of an error; the caller's comparison with the embedded image is what then fails.
Buffer imageFile() {
    QFile file(QStringLiteral(QUELMAR_IMAGE_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    Buffer buf{};
    if (bytes.size() == static_cast<qsizetype>(kFwSize))
        std::copy(bytes.begin(), bytes.end(), buf.begin());
    return buf;
}

bool committedImageBuiltIn() {
    return QFileInfo(QStringLiteral(QUELMAR_IMAGE_PATH)).canonicalFilePath() ==
           QFileInfo(QStringLiteral(QUELMAR_COMMITTED_IMAGE_PATH)).canonicalFilePath();
}

} // namespace

// Needed for QTest::addColumn and QFETCH to carry a Buffer through the data tables.
Q_DECLARE_METATYPE(Buffer)

class FirmwareImageTest : public QObject {
    Q_OBJECT
private slots:
    void checksum_data() {
        QTest::addColumn<Buffer>("image");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all zero") << filled(0x00) << "0000";
        // 16384 * 255 = 4177920 = 0x3FC000: only the low 16 bits show.
        QTest::newRow("all 0xFF") << filled(0xFF) << "C000";
        Buffer one{};
        one[kFwSize - 1] = 0x0A;
        QTest::newRow("last byte counts, upper-case, zero-filled") << one << "000A";
        Buffer wraps{};
        // 257 * 255 = 65535 = 0xFFFF. The 1 at index 300, outside the filled range 0 to 256,
        // brings the sum to 0x10000, whose low 16 bits are zero.
        std::fill(wraps.begin(), wraps.begin() + 257, std::uint8_t{0xFF}); // 0xFFFF
        wraps[300] = 0x01;
        QTest::newRow("sum of exactly 0x10000") << wraps << "0000";
    }
    void checksum() {
        QFETCH(Buffer, image);
        QFETCH(QString, expected);
        QCOMPARE(checksumText(imageChecksum(image)), expected);
    }

    void committedImageChecksum() {
        if (!committedImageBuiltIn())
            QSKIP("another image is built in");
        QCOMPARE(checksumText(imageChecksum(quelmar::data::FwImage)), QStringLiteral("26F7"));
    }

    void scramble_data() {
        QTest::addColumn<Buffer>("input");
        QTest::newRow("mixed words") << mixed();
        QTest::newRow("all zero: nothing changes") << filled(0x00);
        QTest::newRow("all 0xFF") << filled(0xFF);
        QTest::newRow("key words and ones") << keyWords();
        QTest::newRow("embedded image") << Buffer(quelmar::data::FwImage);
    }
    void scramble() {
        QFETCH(Buffer, input);
        Buffer once = input;
        scrambleImage(once, kKey);

        for (std::size_t j = 0; j <= kLastScrambledWord; ++j) {
            const std::uint16_t before = wordAt(input, j);
            // Zero and the key stay put. Any other word XORed with the key can be neither of them,
            // so a second pass recognises it as changed and turns it back; the round trip below
            // depends on this.
            const std::uint16_t expected = (before == 0 || before == kKey) ? before : before ^ kKey;
            if (wordAt(once, j) != expected)
                QFAIL(qPrintable(QStringLiteral("word %1: %2 became %3")
                                     .arg(j)
                                     .arg(before, 4, 16)
                                     .arg(wordAt(once, j), 4, 16)));
        }
        // Compares words 8189 to 8191, which the loop above leaves out.
        QVERIFY(std::equal(once.end() - 6, once.end(), input.end() - 6));

        Buffer twice = once;
        scrambleImage(twice, kKey);
        QVERIFY(twice == input);
    }

    void scrambleNeverTouchesLastSixBytes() {
        // Words 8189..8191 hold values that would change anywhere else.
        Buffer buf = filled(0x00);
        for (std::size_t j = kLastScrambledWord + 1; j < kFwSize / 2; ++j)
            setWord(buf, j, 0x1234);
        // The last word inside the range gets the same value as those beyond it, so only position
        // can explain a different outcome. The value must be neither 0 nor the key, or it would
        // not change here either.
        setWord(buf, kLastScrambledWord, 0x1234);
        scrambleImage(buf, kKey);
        QCOMPARE(wordAt(buf, kLastScrambledWord), std::uint16_t(0x1234 ^ kKey));
        for (std::size_t j = kLastScrambledWord + 1; j < kFwSize / 2; ++j)
            QCOMPARE(wordAt(buf, j), std::uint16_t(0x1234));
    }

    // Both bytes are shown in upper-case hex, the major without a leading zero and the minor
    // always with two digits: 0A 05 gives "A.05".
    void versionText_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("expected");
        QTest::newRow("02 07") << 0x02 << 0x07 << "2.07";
        QTest::newRow("0A 05") << 0x0A << 0x05 << "A.05";
        QTest::newRow("12 00") << 0x12 << 0x00 << "12.00";
        QTest::newRow("00 00") << 0x00 << 0x00 << "0.00";
        QTest::newRow("FF AB") << 0xFF << 0xAB << "FF.AB";
    }
    void versionText() {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, expected);
        // The filler differs from every expected value, so reading at a wrong offset would show up
        // as 5A.
        Buffer buf = filled(0x5A);
        buf[kVersionOffset] = static_cast<std::uint8_t>(major);
        buf[kVersionOffset + 1] = static_cast<std::uint8_t>(minor);
        QCOMPARE(imageVersionText(buf), expected);
    }

    void embeddedImageIsTheFile() {
        const QFileInfo info(QStringLiteral(QUELMAR_IMAGE_PATH));
        // Checked before the contents, so that a wrong size is reported as such and not as a
        // mismatch against the zeros imageFile returns.
        QCOMPARE(info.size(), qint64(16384));
        QVERIFY(imageFile() == quelmar::data::FwImage);
    }

    void sha256OfKnownBytes() {
        // FIPS 180-2's example "abc", and the empty message.
        const std::array<std::uint8_t, 3> abc{'a', 'b', 'c'};
        QCOMPARE(
            sha256Text(abc),
            QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        QCOMPARE(
            sha256Text({}),
            QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    }

    // The digest the build took of the file is the image's own, and the
    // program checks itself against it.
    void builtInImageIsIntact() {
        QCOMPARE(QString::fromLatin1(quelmar::data::FwImageSha256), sha256Text(imageFile()));
        QVERIFY(builtInImageIntegrity().intact());
        std::array<std::uint8_t, kFwSize> image{};
        QCOMPARE(prepareImage(image, true).sha256, builtInImageIntegrity().found);
    }

    void checkFindsADamagedCopy_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("mask");
        QTest::newRow("first byte, low bit") << 0 << 0x01;
        QTest::newRow("a byte of the programmed range") << 0x1F00 << 0x80;
        QTest::newRow("the version's minor byte") << int(kVersionOffset + 1) << 0x10;
        QTest::newRow("last byte") << int(kFwSize - 1) << 0x40;
    }
    void checkFindsADamagedCopy() {
        QFETCH(int, offset);
        QFETCH(int, mask);
        const QString expected = QString::fromLatin1(quelmar::data::FwImageSha256);
        Buffer copy = quelmar::data::FwImage;
        QVERIFY(checkImage(copy, expected).intact());
        copy[static_cast<std::size_t>(offset)] ^= static_cast<std::uint8_t>(mask);
        const ImageIntegrity damaged = checkImage(copy, expected);
        QVERIFY(!damaged.intact());
        QCOMPARE(damaged.expected, expected);
        QCOMPARE(damaged.found, sha256Text(copy));
        QVERIFY(damaged.found != expected);
    }

    // A damaged copy whose 16-bit sum is still right: only the digest tells.
    void checkFindsWhatTheSumMisses() {
        const QString expected = QString::fromLatin1(quelmar::data::FwImageSha256);
        Buffer copy = quelmar::data::FwImage;
        std::size_t at = 0x1000;
        while (copy[at] == 0xFF || copy[at + 1] == 0x00)
            ++at;
        ++copy[at];
        --copy[at + 1];
        QCOMPARE(imageChecksum(copy), imageChecksum(quelmar::data::FwImage));
        QVERIFY(!checkImage(copy, expected).intact());
    }

    void prepareImageShowsAndTransforms_data() {
        QTest::addColumn<bool>("encryption");
        QTest::newRow("encryption ticked") << true;
        QTest::newRow("encryption not ticked") << false;
    }
    void prepareImageShowsAndTransforms() {
        QFETCH(bool, encryption);
        AppState state;
        // Filled with a value other than zero so that bytes prepareImage failed to overwrite would
        // stand out in the full comparison.
        state.FwBuf.fill(0xEE);
        testing::FakeWindowView view;
        view.encryption = encryption;

        prepareImage(state.FwBuf, view);

        Buffer expected = quelmar::data::FwImage;
        if (encryption)
            scrambleImage(expected, kKey);
        QVERIFY(state.FwBuf == expected);
        // The sum is always that of the image as built in.
        QCOMPARE(view.checksum, checksumText(imageChecksum(quelmar::data::FwImage)));
        // Unlike the checksum, the version is read after the optional transform, so it follows the
        // encryption setting.
        QCOMPARE(view.firmwareVersion, imageVersionText(expected));
        if (committedImageBuiltIn()) {
            QCOMPARE(view.checksum, QStringLiteral("26F7"));
            // Unprepared, the version bytes are still scrambled.
            QCOMPARE(view.firmwareVersion,
                     encryption ? QStringLiteral("2.07") : QStringLiteral("3F.6C"));
        }
    }

    void committedImageLooksLikeFirmware() {
        if (!committedImageBuiltIn())
            QSKIP("another image is built in");
        Buffer prepared = quelmar::data::FwImage;
        scrambleImage(prepared, kKey);
        // The transform neither creates nor removes zero or key words, so the first two counts
        // also hold for the image as built in. They show that the exceptions in the transform
        // matter for real data.
        int zeros = 0, keys = 0, erased = 0;
        for (std::size_t j = 0; j < kFwSize / 2; ++j) {
            const std::uint16_t w = wordAt(prepared, j);
            zeros += w == 0;
            keys += w == kKey;
            erased += w == 0xFFFF;
        }
        QVERIFY(zeros > 0);
        QVERIFY(keys > 0);
        QVERIFY(erased > 0);
        QCOMPARE(prepared[kVersionOffset], std::uint8_t(0x02));
        QCOMPARE(prepared[kVersionOffset + 1], std::uint8_t(0x07));
    }
};

QTEST_GUILESS_MAIN(FirmwareImageTest)
#include "tst_firmware_image.moc"
