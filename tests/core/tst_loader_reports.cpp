// Byte layouts of the loader's reports, including what earlier reports leave
// behind in OutReport: the loader receives those bytes too.
#include "core/firmware_layout.h"
#include "core/loader_reports.h"

#include <QTest>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace quelmar;

Q_DECLARE_METATYPE(std::vector<std::uint8_t>)

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes head(const Report& r, std::size_t n) {
    return Bytes(r.begin(), r.begin() + n);
}
Bytes tail(const Report& r, std::size_t from) {
    return Bytes(r.begin() + from, r.end());
}

// A report that has seen a whole earlier run: every byte non-zero.
Report dirty() {
    Report r;
    std::iota(r.begin(), r.end(), std::uint8_t{0x80});
    return r;
}

std::array<std::uint8_t, 64> countingBlock(std::uint8_t first) {
    std::array<std::uint8_t, 64> block;
    std::iota(block.begin(), block.end(), first);
    return block;
}

} // namespace

class LoaderReportsTest : public QObject {
    Q_OBJECT
private slots:
    void commandBytes_data();
    void commandBytes();
    void firstEraseOfRun();
    void clearKeepsLastByte();
    void commandsCarryOverBytesFromDataReport();
    void dataReport();
    void echo_data();
    void echo();
    void replyDataIgnoresByteZero();
};

void LoaderReportsTest::commandBytes_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("address");
    QTest::addColumn<Bytes>("expected");

    QTest::newRow("keep-block READ") << int(kCmdRead) << int(kKeepBlock)
                                     << Bytes{0x00, 0x33, 0xCC, 0x55, 0x03, 0x3A, 0x00, 0x00, 0x40};
    QTest::newRow("first verify READ")
        << int(kCmdRead) << 0x0600 << Bytes{0x00, 0x33, 0xCC, 0x55, 0x03, 0x06, 0x00, 0x00, 0x40};
    QTest::newRow("last verify READ")
        << int(kCmdRead) << 0x3DC0 << Bytes{0x00, 0x33, 0xCC, 0x55, 0x03, 0x3D, 0xC0, 0x00, 0x40};
    QTest::newRow("RESET after full walk")
        << int(kCmdReset) << int(kProgEnd)
        << Bytes{0x00, 0x33, 0xCC, 0x55, 0x04, 0x3E, 0x00, 0x00, 0x40};
    QTest::newRow("WRITE") << int(kCmdWrite) << 0
                           << Bytes{0x00, 0x33, 0xCC, 0x55, 0x02, 0x06, 0x00, 0x37, 0xFF};
}

void LoaderReportsTest::commandBytes() {
    QFETCH(int, command);
    QFETCH(int, address);
    QFETCH(Bytes, expected);

    // Built over a report full of leftovers: bytes 0..8 are all the command's
    // own, and nothing after byte 8 is touched.
    Report out = dirty();
    const Bytes before = tail(out, 9);
    const auto addr = static_cast<std::uint16_t>(address);
    switch (command) {
    case kCmdRead:
        buildRead(out, addr);
        break;
    case kCmdReset:
        buildReset(out, addr);
        break;
    case kCmdWrite:
        buildWrite(out);
        break;
    default:
        QFAIL("no builder for this command");
    }
    QCOMPARE(head(out, 9), expected);
    QCOMPARE(tail(out, 9), before);
}

void LoaderReportsTest::firstEraseOfRun() {
    // As in an update: cleared, keep-block READ, then ERASE, which leaves
    // bytes 7..8 of the READ in place.
    Report out{};
    clearCommandBytes(out);
    buildRead(out, kKeepBlock);
    buildErase(out);

    Bytes expected{0x00, 0x33, 0xCC, 0x55, 0x01, 0x06, 0x3D, 0x00, 0x40};
    expected.resize(kReportLen, 0x00);
    QCOMPARE(Bytes(out.begin(), out.end()), expected);
}

void LoaderReportsTest::clearKeepsLastByte() {
    Report out = dirty();
    const std::uint8_t last = out[64];
    clearCommandBytes(out);
    QCOMPARE(head(out, 64), Bytes(64, 0x00));
    QCOMPARE(out[64], last);
}

void LoaderReportsTest::commandsCarryOverBytesFromDataReport() {
    // After the last data report the verify READs and the RESET carry its
    // bytes 9..64, i.e. block bytes 8..63.
    Report out{};
    buildWrite(out);
    const auto block = countingBlock(0x10);
    buildData(out, block);

    buildRead(out, 0x0600);
    QCOMPARE(tail(out, 9), Bytes(block.begin() + 8, block.end()));
    buildReset(out, kProgEnd);
    QCOMPARE(tail(out, 9), Bytes(block.begin() + 8, block.end()));

    // The next run's commands: bytes 9..63 cleared, byte 64 still the last
    // data byte.
    clearCommandBytes(out);
    buildRead(out, kKeepBlock);
    Bytes expectedTail(55, 0x00);
    expectedTail.push_back(block[63]);
    QCOMPARE(tail(out, 9), expectedTail);
}

void LoaderReportsTest::dataReport() {
    Report out{};
    buildWrite(out);
    const auto block = countingBlock(0xA0);
    buildData(out, block);
    QCOMPARE(out[0], std::uint8_t{0x00});
    QCOMPARE(tail(out, 1), Bytes(block.begin(), block.end()));

    // Byte 0 is the WRITE's, never the data report's.
    Report leftover = dirty();
    const std::uint8_t id = leftover[0];
    buildData(leftover, block);
    QCOMPARE(leftover[0], id);
}

void LoaderReportsTest::echo_data() {
    QTest::addColumn<int>("changedByte"); // -1: none
    QTest::addColumn<bool>("isEchoExpected");

    QTest::newRow("exact echo, other tail") << -1 << true;
    QTest::newRow("change in tail byte 5") << 5 << true;
    QTest::newRow("change in last byte") << 64 << true;
    for (int i = 0; i <= 4; ++i)
        QTest::addRow("differs in byte %d", i) << i << false;
}

void LoaderReportsTest::echo() {
    QFETCH(int, changedByte);
    QFETCH(bool, isEchoExpected);

    Report out{};
    buildWrite(out);
    Report in = dirty();
    std::copy(out.begin(), out.begin() + 5, in.begin());
    if (changedByte >= 0)
        in[static_cast<std::size_t>(changedByte)] ^= 0x01;
    QCOMPARE(isEcho(in, out), isEchoExpected);
}

void LoaderReportsTest::replyDataIgnoresByteZero() {
    Report in = dirty();
    in[0] = 0x5A;
    const auto data = replyData(in);
    QCOMPARE(Bytes(data.begin(), data.end()), tail(in, 1));
}

QTEST_APPLESS_MAIN(LoaderReportsTest)
#include "tst_loader_reports.moc"
