// The trace file: the exact line formats other tools parse.
#include "controller_rig.h"
#include "devicelink/trace.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace quelmar::devicelink;
using namespace quelmar::devicelink::testing;

namespace {

QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class TraceTest : public QObject {
    Q_OBJECT
private slots:
    void exchangesWithAClaimedDevice();
    void failuresSayWhy();
    void unwritablePathIsRefused();
    void twoOfTheSameIdsAreNamedByPort();
    void linesFromTwoThreadsStayWhole();
};

void TraceTest::exchangesWithAClaimedDevice() {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.log");
    std::string error;
    QVERIFY(trace::open(path.toStdString(), error));

    ControllerRig rig({fakeInfo("a", 0x3A5B, 0x00EF)});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 1, 10000);
    auto fake = rig.backend->device("a");
    fake->strings[200] = "V1.0 \"Q\" 2.05";
    DevicePtr dev = rig.claim(0);
    QVERIFY(dev);

    Bytes out(65, 0);
    out[1] = 0xAB;
    out[64] = 0x0F;
    QVERIFY(dev->writeReport(out));
    fake->send({0x00, 0xCD, 0x01}); // a short report is shown padded to 65 bytes
    Bytes in(65, 0);
    QCOMPARE(dev->readReport(in).status, ReadStatus::Data);
    dev->indexedString(200);
    dev->release();
    trace::close();
    QVERIFY(!trace::enabled());

    const QString outBytes = "00 AB" + QString(" 00").repeated(62) + " 0F";
    const QString inBytes = "00 CD 01" + QString(" 00").repeated(62);
    const QStringList expected = {
        R"(CLAIM 3A5B:00EF)",      "OUT 3A5B:00EF " + outBytes,
        "IN 3A5B:00EF " + inBytes, R"(STR 3A5B:00EF 200 "V1.0 "Q" 2.05")",
        R"(RELEASE 3A5B:00EF)",
    };
    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), expected.size());
    qint64 previousMs = 0;
    static const QRegularExpression msPrefix(R"(^(\d+) (.*)$)");
    for (int i = 0; i < lines.size(); ++i) {
        const auto match = msPrefix.match(lines[i]);
        QVERIFY2(match.hasMatch(), qPrintable(lines[i]));
        QCOMPARE(match.captured(2), expected[i]);
        const qint64 ms = match.captured(1).toLongLong();
        QVERIFY(ms >= previousMs);
        previousMs = ms;
    }
}

void TraceTest::failuresSayWhy() {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.log");
    std::string error;
    QVERIFY(trace::open(path.toStdString(), error));

    ControllerRig rig({fakeInfo("a", 0x3A52, 0x0100)});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 1, 10000);
    DevicePtr dev = rig.claim(0);
    QVERIFY(dev);
    Bytes buffer(65, 0);
    dev->readReport(buffer);
    dev->indexedString(7);
    dev->release();
    dev->writeReport(buffer);
    trace::close();

    const QStringList lines = readLines(path);
    const QStringList expected = {
        R"(^\d+ CLAIM 3A52:0100$)",    R"(^\d+ FAIL 3A52:0100 read timed out after 1000 ms$)",
        R"(^\d+ STR 3A52:0100 7 ""$)", R"(^\d+ FAIL 3A52:0100 .*no such string$)",
        R"(^\d+ RELEASE 3A52:0100$)",  R"(^\d+ FAIL 3A52:0100 .*released$)",
    };
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(QRegularExpression(expected[i]).match(lines[i]).hasMatch(), qPrintable(lines[i]));
}

void TraceTest::unwritablePathIsRefused() {
    std::string error;
    QVERIFY(!trace::open("/nonexistent-dir/t.log", error));
    QVERIFY(!error.empty());
    QVERIFY(!trace::enabled());
}

// One claimed device keeps its plain name; from the claim of a second one
// with the same IDs on, every line names its device with its port.
void TraceTest::twoOfTheSameIdsAreNamedByPort() {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.log");
    std::string error;
    QVERIFY(trace::open(path.toStdString(), error));
    DeviceInfo a = fakeInfo("a", 0x3A52, 0xB115);
    a.port = "1-1";
    DeviceInfo b = fakeInfo("b", 0x3A52, 0xB115);
    b.port = "1-2.3";
    DeviceInfo other = fakeInfo("c", 0x3A51, 0xD115);
    other.port = "1-4";
    ControllerRig rig({a, b, other});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 3, 10000);
    DevicePtr first = rig.claim(0);
    QVERIFY(first);
    QVERIFY(first->writeReport(Bytes(65, 0)));
    DevicePtr second = rig.claim(1);
    QVERIFY(second);
    QVERIFY(first->writeReport(Bytes(65, 0)));
    QVERIFY(second->writeReport(Bytes(65, 0)));
    DevicePtr third = rig.claim(2);
    QVERIFY(third);
    first->release();
    second->release();
    third->release();
    trace::close();

    QStringList lines;
    for (const QString& line : readLines(path))
        lines << line.section(' ', 1, 2);
    const QStringList expected = {
        "CLAIM 3A52:B115",       "OUT 3A52:B115",           "CLAIM 3A52:B115@1-2.3",
        "OUT 3A52:B115@1-1",     "OUT 3A52:B115@1-2.3",     "CLAIM 3A51:D115@1-4",
        "RELEASE 3A52:B115@1-1", "RELEASE 3A52:B115@1-2.3", "RELEASE 3A51:D115@1-4",
    };
    QCOMPARE(lines, expected);

    // A new trace starts with plain names again.
    QVERIFY(trace::open(path.toStdString(), error));
    QVERIFY(!trace::namesPorts());
    trace::close();
}

// Gang updates write from one thread per controller: no line may be torn.
void TraceTest::linesFromTwoThreadsStayWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.log");
    std::string error;
    QVERIFY(trace::open(path.toStdString(), error));
    constexpr int kLines = 500;
    const auto writer = [](std::uint8_t fill) {
        DeviceInfo dev = fakeInfo("x", 0x3A52, 0xB115);
        dev.port = fill == 0x11 ? "1-1" : "1-2";
        const Bytes report(65, fill);
        for (int i = 0; i < kLines; ++i)
            trace::out(dev, report);
    };
    std::thread one(writer, 0x11);
    std::thread two(writer, 0x22);
    one.join();
    two.join();
    trace::close();
    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), 2 * kLines);
    const QRegularExpression whole("^\\d+ OUT 3A52:B115 (11( 11){64}|22( 22){64})$");
    for (const QString& line : lines)
        QVERIFY2(whole.match(line).hasMatch(), qPrintable(line));
}

QTEST_GUILESS_MAIN(TraceTest)
#include "tst_trace.moc"
