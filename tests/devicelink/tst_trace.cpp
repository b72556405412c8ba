// The trace file: the exact line formats other tools parse.
#include "controller_rig.h"
#include "devicelink/trace.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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

QTEST_GUILESS_MAIN(TraceTest)
#include "tst_trace.moc"
