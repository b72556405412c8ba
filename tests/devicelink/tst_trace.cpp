// The trace file: the exact line formats other tools parse, STR escaping, the
// end-of-update RESULT lines, and the folding of repeated input reports.
#include "device_list_rig.h"
#include "devicelink/trace.h"
#include "support/trace_file.h"
#include "update/file_size_limit.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

#include <thread>

using namespace quelmar::devicelink;
using namespace quelmar::devicelink::testing;
using quelmar::testing::TraceFile;

namespace {

// Checks the trace text by writing it and reading the file back. Tests produce lines either
// through a fake device, which the device list claims, or by calling the trace functions directly;
// readLines() and parseLines() then take the file apart. The trace is one per process, so a test
// opens it, does its work and closes it before the next one starts. Reports sent to a fake device
// reach a data handler through the event loop, so those tests wait for the handler's count before
// they look at the file.
QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// One trace line taken apart: "<ms> <kind> <VID>:<PID>[ <rest>]".
struct Line {
    qint64 ms = -1;
    QString kind;
    QString id;
    QString rest;
};

QList<Line> parseLines(const QString& path) {
    // The rest is optional because lines such as CLAIM have none. A device named with its port, as
    // in 3A52:B115@1-1, does not match, so tests with such names use readLines().
    static const QRegularExpression format(
        R"(^(\d+) ([A-Z]+) ([0-9A-F]{4}:[0-9A-F]{4})(?: (.*))?$)");
    QList<Line> lines;
    for (const QString& text : readLines(path)) {
        const auto match = format.match(text);
        // One malformed line replaces the whole result. Its ID is empty, so reportsShown() counts
        // nothing and the calling test fails, with the text kept in the rest field.
        if (!match.hasMatch())
            return {{-1, "BAD", {}, text}};
        lines.append({match.captured(1).toLongLong(), match.captured(2), match.captured(3),
                      match.captured(4)});
    }
    return lines;
}

// Reports with different markers differ in one byte, which is enough to end a run. Byte 0 is the
// report ID and stays 0.
Bytes report65(std::uint8_t marker) {
    Bytes report(65, 0);
    report[1] = marker;
    report[2] = 3;
    return report;
}

// Gives the form the trace uses, two upper-case digits for a byte: 0x0F becomes "0F".
QString hexOf(const Bytes& bytes) {
    QStringList parts;
    for (std::uint8_t b : bytes)
        parts << QStringLiteral("%1").arg(b, 2, 16, QChar('0')).toUpper();
    return parts.join(' ');
}

// The reports a trace accounts for, from `from` on, for one device: each IN
// line is one, each REPEAT line its count.
qint64 reportsShown(const QList<Line>& lines, const QString& id) {
    // Example: 40 equal reports may be written as one IN and a REPEAT of 39, which add up to 40
    // again. How many REPEAT lines share the count makes no difference.
    qint64 total = 0;
    for (const Line& line : lines) {
        if (line.id != id)
            continue;
        if (line.kind == "IN")
            ++total;
        else if (line.kind == "REPEAT")
            total += line.rest.toLongLong();
    }
    return total;
}

// A claimed device with a data handler that counts what it is handed.
struct StreamingDevice {
    DeviceListRig rig;
    // Null until start() has succeeded, so send() must not be called before that.
    std::shared_ptr<FakeDevice> fake;
    DevicePtr dev;
    int handled = 0;

    explicit StreamingDevice(std::vector<DeviceInfo> present) : rig(std::move(present)) {}

    bool start(int idx = 0) {
        // The list fills from the event loop, which qWaitFor() runs. Claiming by index makes sense
        // only once the devices are listed.
        if (!QTest::qWaitFor(
                [&] { return rig.deviceList->devices().size() == rig.backend->present.size(); },
                10000))
            return false;
        dev = rig.claim(idx);
        if (!dev)
            return false;
        fake = rig.backend->device(dev->info().path);
        // The handler captures this, so the object must stay in place from here on.
        dev->setDataHandler(
            [this](HidDevice&, std::uint8_t, std::span<const std::uint8_t>) { ++handled; });
        return true;
    }
    // Only hands the reports to the fake device. The handled count catches up once the event loop
    // runs, so callers have to wait for it.
    void send(const Bytes& report, int times) {
        for (int i = 0; i < times; ++i)
            fake->send(report);
    }
};

} // namespace

class TraceTest : public QObject {
    Q_OBJECT
private slots:
    void exchangesWithAClaimedDevice();
    void failuresSayWhy();
    void unwritablePathIsRefused();
    void onlyARegularFileIsWritten_data();
    void onlyARegularFileIsWritten();
    void failedWriteIsToldOnceAndEndsTheTrace();
    void fullFileMovesAsideWithWholeLines();
    void strTextIsEscaped_data();
    void strTextIsEscaped();
    void repeatedInputIsFolded();
    void longRunIsCountedOncePerSecond();
    void pausedRunIsCountedWithoutAnotherReport();
    void pendingCountIsWrittenAtTheEnd_data();
    void pendingCountIsWrittenAtTheEnd();
    void equalRepliesReadInARowAreAllWritten();
    void twoOfTheSameIdsAreNamedByPort();
    void linesFromTwoThreadsStayWhole();
};

void TraceTest::exchangesWithAClaimedDevice() {
    TraceFile traceFile;
    QVERIFY(traceFile.opened);
    const QString path = traceFile.path;

    DeviceListRig rig({fakeInfo("a", 0x3A5B, 0x00EF)});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 1, 10000);
    auto fake = rig.backend->device("a");
    // The quotes in the string have to come out escaped in the STR line.
    fake->strings[200] = "V1.0 \"Q\" 2.05";
    DevicePtr dev = rig.claim(0);
    QVERIFY(dev);

    // Bytes 1 and 64 are set, the first and the last after the report ID, so a report that is cut
    // or shifted by one would not match.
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

    // 2 bytes, 62 zeros and 1 byte make the 65 of a full report. The input line has 3 bytes and 62
    // zeros: what was not sent is shown as 00.
    const QString outBytes = "00 AB" + QString(" 00").repeated(62) + " 0F";
    const QString inBytes = "00 CD 01" + QString(" 00").repeated(62);
    const QStringList expected = {
        R"(CLAIM 3A5B:00EF)",      "OUT 3A5B:00EF " + outBytes,
        "IN 3A5B:00EF " + inBytes, R"(STR 3A5B:00EF 200 "V1.0 \"Q\" 2.05")",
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
        // Equal times are fine, as several lines can fall within one millisecond, but time must
        // not run backwards.
        QVERIFY(ms >= previousMs);
        previousMs = ms;
    }
}

void TraceTest::failuresSayWhy() {
    TraceFile traceFile;
    QVERIFY(traceFile.opened);
    const QString path = traceFile.path;

    DeviceListRig rig({fakeInfo("a", 0x3A52, 0x0100)});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 1, 10000);
    DevicePtr dev = rig.claim(0);
    QVERIFY(dev);
    Bytes buffer(65, 0);
    // Nothing was sent, so this read waits for its full time limit. The result is ignored because
    // the trace line is what counts.
    dev->readReport(buffer);
    // The fake has no string 7. The request leaves two lines, an STR with empty text and then a
    // FAIL with the reason.
    dev->indexedString(7);
    dev->release();
    // A write after the release still leaves a FAIL line, which therefore comes after RELEASE.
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
    // The directory does not exist, so the file cannot be created. A failed open must give a
    // reason and leave tracing off.
    QVERIFY(!trace::open("/nonexistent-dir/t.log", error));
    QVERIFY(!error.empty());
    QVERIFY(!trace::enabled());
}

void TraceTest::onlyARegularFileIsWritten_data() {
    QTest::addColumn<bool>("fifo"); // else a link to a file
    QTest::newRow("link planted to another file") << false;
    QTest::newRow("FIFO without a reader") << true;
}

void TraceTest::onlyARegularFileIsWritten() {
    QFETCH(bool, fifo);
    QTemporaryDir dir;
    const QString path = dir.filePath("t.log");
    // The file the link points to. Its text is read again at the end, since a refusal that came
    // after truncating it would be too late.
    const QString target = dir.filePath("precious");
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me\n");
    }
    // Opening a FIFO for writing normally blocks until somebody reads from it, so this row also
    // fails, by hanging, if the trace opens the path in the plain way.
    if (fifo)
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
    else
        QVERIFY(QFile::link(target, path));
    std::string error;
    QVERIFY(!trace::open(path.toStdString(), error));
    QVERIFY(!trace::enabled());
    QCOMPARE(QString::fromStdString(error),
             fifo ? "it is not a regular file" : "it is a symbolic link");
    QCOMPARE(readLines(target), QStringList{"keep me"});
}

void TraceTest::failedWriteIsToldOnceAndEndsTheTrace() {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.log");
    std::vector<std::string> told;
    trace::setFailureHandler([&told](const std::string& reason) { told.push_back(reason); });
    std::string error;
    QVERIFY(trace::open(path.toStdString(), error));
    const DeviceInfo dev = fakeInfo("x", 0x3A52, 0xB115);
    {
        // Room for a few lines: the disk fills in the middle of the trace.
        quelmar::testing::FileSizeLimit limit(300);
        QVERIFY(limit.active());
        for (int i = 0; i < 50; ++i)
            trace::record(dev, "NOTE", "note " + std::to_string(i));
    }
    // Space again: the trace stays ended, so it is whole up to where it broke.
    trace::record(dev, "NOTE", "after");
    trace::close();
    trace::setFailureHandler({});

    QCOMPARE(told.size(), std::size_t(1));
    QVERIFY2(told.front().find("too large") != std::string::npos, told.front().c_str());
    const QByteArray bytes = quelmar::testing::readAll(path);
    QVERIFY(bytes.size() <= 300);
    QVERIFY(!bytes.contains("after"));
    const QStringList lines = QString::fromLatin1(bytes).split('\n');
    QVERIFY(lines.size() > 2);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        QVERIFY2(lines[i].endsWith(QStringLiteral("note %1").arg(i)), qPrintable(lines[i]));
}

void TraceTest::fullFileMovesAsideWithWholeLines() {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.log");
    constexpr std::uint64_t kLimit = 1000;
    std::string error;
    QVERIFY(trace::open(path.toStdString(), error, kLimit));
    const DeviceInfo dev = fakeInfo("x", 0x3A52, 0xB115);
    constexpr int kNotes = 200; // about 30 bytes each: several times the limit
    for (int i = 0; i < kNotes; ++i)
        trace::record(dev, "NOTE", "note " + std::to_string(i));
    trace::close();

    const QByteArray newer = quelmar::testing::readAll(path);
    const QByteArray older = quelmar::testing::readAll(path + ".1");
    QVERIFY(!older.isEmpty());
    QVERIFY(QFileInfo(path).size() <= qint64(kLimit));
    QVERIFY(QFileInfo(path + ".1").size() <= qint64(kLimit));
    // Both end with a whole line, and together they hold the newest notes
    // in order, the last one included.
    QVERIFY(older.endsWith('\n') && newer.endsWith('\n'));
    const QStringList lines = QString::fromLatin1(older + newer).split('\n', Qt::SkipEmptyParts);
    const QRegularExpression note(QStringLiteral("^\\d+ NOTE 3A52:B115 note (\\d+)$"));
    int expected = kNotes - int(lines.size());
    for (const QString& line : lines) {
        const auto match = note.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        QCOMPARE(match.captured(1).toInt(), expected++);
    }
    QCOMPARE(expected, kNotes);
}

void TraceTest::strTextIsEscaped_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown"); // between the quotes

    QTest::newRow("plain") << QByteArray("V1.0 2.05") << QByteArray("V1.0 2.05");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("quotes") << QByteArray(R"(say "hi")") << QByteArray(R"(say \"hi\")");
    QTest::newRow("backslash") << QByteArray(R"(C:\dev\)") << QByteArray(R"(C:\\dev\\)");
    QTest::newRow("backslash before a quote") << QByteArray(R"(\")") << QByteArray(R"(\\\")");
    QTest::newRow("line breaks") << QByteArray("a\nb\r\n") << QByteArray(R"(a\x0Ab\x0D\x0A)");
    // The length is given because the NUL would otherwise end the text after the tab.
    QTest::newRow("tab, NUL, escape, DEL")
        << QByteArray("\t\0\x1b\x7f", 4) << QByteArray(R"(\x09\x00\x1B\x7F)");
    // Sequences of two, three and four bytes, which pass unchanged.
    QTest::newRow("UTF-8 passes") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE")
                                  << QByteArray("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE");
    // 0xE9 would start a three-byte sequence, but nothing follows it. Bytes that are not valid
    // UTF-8 are escaped one by one.
    QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9") << QByteArray(R"(caf\xE9)");
    QTest::newRow("stray continuation") << QByteArray("\x80x") << QByteArray(R"(\x80x)");
    QTest::newRow("cut short at the end")
        << QByteArray("ab\xE2\x82") << QByteArray(R"(ab\xE2\x82)");
    // The two-byte spelling of "/", which UTF-8 forbids because one byte is enough.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray(R"(\xC0\xAF)");
    QTest::newRow("overlong three bytes")
        << QByteArray("\xE0\x80\xAF") << QByteArray(R"(\xE0\x80\xAF)");
    // These bytes would be U+D800, half of a UTF-16 pair and not a character in UTF-8.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray(R"(\xED\xA0\x80)");
    // These bytes would be U+110000, the first value past the end of Unicode.
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("\xF4\x90\x80\x80") << QByteArray(R"(\xF4\x90\x80\x80)");
    // Valid UTF-8 for U+0085, but some programs take it as a line break, so it is escaped. The z
    // is no hex digit and so ends the escape in the C++ literal.
    QTest::newRow("C1 control NEL") << QByteArray("a\xC2\x85z") << QByteArray(R"(a\xC2\x85z)");
    // U+2028 is escaped like the control characters, as it too can be read as the end of a line.
    QTest::newRow("line separator")
        << QByteArray("a\xE2\x80\xA8z") << QByteArray(R"(a\xE2\x80\xA8z)");
    // U+00A0 comes right after the C1 controls and marks where the escaping of that range has to
    // stop.
    QTest::newRow("no-break space passes") << QByteArray("a\xC2\xA0z") << QByteArray("a\xC2\xA0z");
    // The backslash itself is doubled, so a reader can tell text that looks like an escape from a
    // real one.
    QTest::newRow("escape text is not unescaped")
        << QByteArray(R"(\x41)") << QByteArray(R"(\\x41)");
}

void TraceTest::strTextIsEscaped() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    TraceFile file;
    QVERIFY(file.opened);
    // The view is made with its length, so a NUL inside the text does not cut it short.
    trace::str({{}, 0x3A51, 0x0001, {}, {}}, 200, std::string_view(text.constData(), text.size()));
    trace::close();

    QFile raw(file.path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray content = raw.readAll();
    // Line breaks in the text must not split the line. The raw bytes are compared because
    // readLines() would decode them.
    QCOMPARE(content.count('\n'), 1);
    QVERIFY(content.endsWith('\n'));
    const QByteArray expected = "STR 3A51:0001 200 \"" + shown + "\"\n";
    QVERIFY2(content.endsWith(expected), content.constData());
}

// A stream of equal reports becomes one IN line and REPEAT counts; another
// report ends the run, and each device has its own run.
void TraceTest::repeatedInputIsFolded() {
    TraceFile file;
    QVERIFY(file.opened);
    // Two lists with a device each write to the same trace. The product IDs differ, so their lines
    // can be told apart.
    StreamingDevice a({fakeInfo("a", 0x3A51, 0x0001)});
    StreamingDevice b({fakeInfo("b", 0x3A51, 0x0002)});
    QVERIFY(a.start());
    QVERIFY(b.start());

    const Bytes ready = report65(0x11);
    const Bytes moved = report65(0x22);
    a.send(ready, 40);
    b.send(ready, 3);
    QTRY_COMPARE_WITH_TIMEOUT(a.handled, 40, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(b.handled, 3, 10000);
    // A different report ends the run of "a", so the pending count has to be written before this
    // report's own IN line.
    a.send(moved, 1);
    QTRY_COMPARE_WITH_TIMEOUT(a.handled, 41, 10000);
    a.dev->release();
    b.dev->release();
    trace::close();

    // Every report reached the handler; the trace accounts for each of them.
    const QList<Line> lines = parseLines(file.path);
    // 40 equal reports and the different one. How they are spread over IN and REPEAT lines is
    // checked further down.
    QCOMPARE(reportsShown(lines, "3A51:0001"), qint64(41));
    QCOMPARE(reportsShown(lines, "3A51:0002"), qint64(3));

    QStringList kindsOfA;
    for (const Line& line : lines) {
        if (line.id == "3A51:0001")
            kindsOfA << line.kind;
    }
    // The first report, the count of the rest (more than one REPEAT line only
    // when delivering took over a second), then the different report.
    QVERIFY2(kindsOfA.size() >= 5, qPrintable(kindsOfA.join(' ')));
    QCOMPARE(kindsOfA.first(), "CLAIM");
    QCOMPARE(kindsOfA.last(), "RELEASE");
    const QList<Line> linesOfA = [&] {
        QList<Line> only;
        for (const Line& line : lines) {
            if (line.id == "3A51:0001" && (line.kind == "IN" || line.kind == "REPEAT"))
                only << line;
        }
        return only;
    }();
    // With the first and the last line fixed as the two different reports, whatever lies between
    // them must be a count.
    QCOMPARE(linesOfA.first().kind, "IN");
    QCOMPARE(linesOfA.first().rest, hexOf(ready));
    QCOMPARE(linesOfA.last().kind, "IN");
    QCOMPARE(linesOfA.last().rest, hexOf(moved));
    for (int i = 1; i + 1 < linesOfA.size(); ++i)
        QCOMPARE(linesOfA[i].kind, "REPEAT");
    // At one count a second, more than ten lines would mean that the folding does not work.
    QVERIFY(linesOfA.size() <= 10); // 40 reports do not take ten seconds
}

// While a run lasts, its count is written at most once a second, by the
// trace's own clock; the end of the run writes the rest.
void TraceTest::longRunIsCountedOncePerSecond() {
    TraceFile file;
    QVERIFY(file.opened);
    StreamingDevice s({fakeInfo("a", 0x3A51, 0x0001)});
    QVERIFY(s.start());
    const Bytes ready = report65(0x11);

    int sent = 0;
    QTimer stream;
    stream.setInterval(2);
    // One report every 2 ms or slower. The sent count, not the elapsed time, is what the totals
    // are compared with.
    connect(&stream, &QTimer::timeout, [&] {
        s.send(ready, 1);
        ++sent;
    });
    stream.start();
    // Two counts written while the stream goes on: the run lasted over two
    // seconds of trace time, however slow the machine.
    const auto repeatsSoFar = [&] {
        int count = 0;
        // The file is read while the trace is still open, so counts must reach it as they are
        // written and not only on closing.
        for (const Line& line : parseLines(file.path))
            count += line.kind == "REPEAT";
        return count;
    };
    QTRY_VERIFY_WITH_TIMEOUT(repeatsSoFar() >= 2, 30000);
    // The stream has to stop first, or the sent count would keep moving while it is compared.
    stream.stop();
    QTRY_COMPARE_WITH_TIMEOUT(s.handled, sent, 10000);
    // A different report ends the run and brings out the rest of the count, so the total can be
    // checked without closing the trace.
    s.send(report65(0x22), 1);
    QTRY_COMPARE_WITH_TIMEOUT(s.handled, sent + 1, 10000);

    const QList<Line> lines = parseLines(file.path);
    QCOMPARE(reportsShown(lines, "3A51:0001"), qint64(sent + 1));
    qint64 lastLineMs = -1;
    int repeats = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // The clock starts at the first IN line. The IN of the last report must not reset it,
        // hence the test for a negative time.
        if (lines[i].kind == "IN" && lastLineMs < 0) {
            lastLineMs = lines[i].ms;
        } else if (lines[i].kind == "REPEAT") {
            ++repeats;
            // Counts while the run lasts keep a second apart; the one that
            // ends it, right before the other report, may come at any time.
            const bool endsTheRun = i + 1 < lines.size() && lines[i + 1].kind == "IN";
            if (!endsTheRun)
                QVERIFY2(
                    lines[i].ms - lastLineMs >= 1000,
                    qPrintable(QStringLiteral("%1 after %2").arg(lines[i].ms).arg(lastLineMs)));
            lastLineMs = lines[i].ms;
        }
    }
    QVERIFY(repeats >= 2);
    // Hundreds of reports, a handful of lines.
    QVERIFY2(lines.size() < sent / 4, qPrintable(QString::number(lines.size())));
}

// A stream that stops has its count written about a second later, with no
// further report and no release.
void TraceTest::pausedRunIsCountedWithoutAnotherReport() {
    TraceFile file;
    QVERIFY(file.opened);
    StreamingDevice s({fakeInfo("a", 0x3A51, 0x0001)});
    QVERIFY(s.start());
    s.send(report65(0x11), 5);
    QTRY_COMPARE_WITH_TIMEOUT(s.handled, 5, 10000);
    // Reads the trace while it is open. Polling it runs the event loop too, which is what lets
    // time pass for the count.
    const auto repeatLines = [&] {
        QStringList found;
        for (const Line& line : parseLines(file.path)) {
            if (line.kind == "REPEAT")
                found << line.rest;
        }
        return found;
    };
    // The first of the five reports has its own IN line, so the count is 4.
    QTRY_COMPARE_WITH_TIMEOUT(repeatLines(), QStringList{"4"}, 15000);
    s.dev->release();
    trace::close();
    // Release and close both write what is pending. The count was already written, so neither may
    // write it again.
    QCOMPARE(repeatLines(), QStringList{"4"});
}

// A pending count is never lost: the device's next line of another kind,
// its unplug and the closing of the trace each write it first.
void TraceTest::pendingCountIsWrittenAtTheEnd_data() {
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("lastKind"); // the line after the REPEAT, "" for none
    QTest::newRow("release") << "release"
                             << "RELEASE";
    QTest::newRow("unplug") << "unplug"
                            << "";
    QTest::newRow("trace closed") << "close"
                                  << "";
    QTest::newRow("a string request") << "string"
                                      << "STR";
}

void TraceTest::pendingCountIsWrittenAtTheEnd() {
    QFETCH(QString, end);
    QFETCH(QString, lastKind);
    TraceFile file;
    QVERIFY(file.opened);
    StreamingDevice s({fakeInfo("a", 0x3A51, 0x0001)});
    QVERIFY(s.start());
    s.send(report65(0x11), 5);
    QTRY_COMPARE_WITH_TIMEOUT(s.handled, 5, 10000);

    if (end == "release") {
        s.dev->release();
    } else if (end == "unplug") {
        s.rig.backend->unplug("a");
        s.rig.deviceList->rescanNow();
        QVERIFY(s.dev->isGone());
    } else if (end == "close") {
        trace::close();
    } else {
        s.dev->indexedString(1);
    }
    // The file is read before the trace is closed, except in the row that closes it. So the count
    // must come from the release, the unplug or the string request itself.
    const QList<Line> lines = parseLines(file.path);
    trace::close();

    QCOMPARE(reportsShown(lines, "3A51:0001"), qint64(5));
    int repeatAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == "REPEAT") {
            QCOMPARE(repeatAt, -1); // one count only
            repeatAt = i;
        }
    }
    // The count cannot be the first line, since the IN line that it repeats comes right before it.
    QVERIFY(repeatAt > 0);
    QCOMPARE(lines[repeatAt].rest, "4");
    QCOMPARE(lines[repeatAt - 1].kind, "IN");
    if (!lastKind.isEmpty()) {
        // The count belongs to what came before, so it must stand ahead of the line that brought
        // it out.
        QVERIFY(repeatAt + 1 < lines.size());
        QCOMPARE(lines[repeatAt + 1].kind, lastKind);
    }
}

// The update and the dump read replies; two equal replies in a row are two
// exchanges and both are written.
void TraceTest::equalRepliesReadInARowAreAllWritten() {
    TraceFile file;
    QVERIFY(file.opened);
    DeviceListRig rig({fakeInfo("a", 0x3A52, 0x0100)});
    DevicePtr dev = rig.listAndClaimFirst();
    QVERIFY(dev);
    auto fake = rig.backend->device("a");
    const Bytes reply = report65(0x55);
    Bytes buffer(65, 0);
    // No data handler is set here. Each reply is fetched by its own readReport(), and it is this
    // way of reading that keeps equal reports from being folded.
    for (int i = 0; i < 3; ++i) {
        fake->send(reply);
        QCOMPARE(dev->readReport(buffer).status, ReadStatus::Data);
    }
    dev->release();
    trace::close();

    QStringList kinds;
    for (const Line& line : parseLines(file.path)) {
        kinds << line.kind;
        if (line.kind == "IN")
            QCOMPARE(line.rest, hexOf(reply));
    }
    QCOMPARE(kinds, (QStringList{"CLAIM", "IN", "IN", "IN", "RELEASE"}));
}

// One claimed device keeps its plain name; from the claim of a second one
// with the same IDs on, every line names its device with its port.
void TraceTest::twoOfTheSameIdsAreNamedByPort() {
    TraceFile traceFile;
    QVERIFY(traceFile.opened);
    const QString path = traceFile.path;
    std::string error;
    DeviceInfo a = fakeInfo("a", 0x3A52, 0xB115);
    a.port = "1-1";
    DeviceInfo b = fakeInfo("b", 0x3A52, 0xB115);
    b.port = "1-2.3";
    DeviceInfo other = fakeInfo("c", 0x3A51, 0xD115);
    other.port = "1-4";
    DeviceListRig rig({a, b, other});
    QTRY_COMPARE_WITH_TIMEOUT(rig.listed().size(), 3, 10000);
    // While "a" is the one claimed device its name stays plain, although "b" with the same IDs is
    // already listed. Claims decide, not the list.
    DevicePtr first = rig.claim(0);
    QVERIFY(first);
    QVERIFY(first->writeReport(Bytes(65, 0)));
    // From this claim on the names carry ports, starting with its own CLAIM line. Lines written
    // earlier for "a" stay as they are.
    DevicePtr second = rig.claim(1);
    QVERIFY(second);
    QVERIFY(first->writeReport(Bytes(65, 0)));
    QVERIFY(second->writeReport(Bytes(65, 0)));
    // No other device has these IDs, but once ports are in use it is named with its port too.
    DevicePtr third = rig.claim(2);
    QVERIFY(third);
    first->release();
    // "a" is released by now, so just one device with these IDs is left, and still the port stays
    // in the name.
    second->release();
    third->release();
    trace::close();

    QStringList lines;
    // Keeps the kind and the device name and drops the time and the report bytes.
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
    TraceFile traceFile;
    QVERIFY(traceFile.opened);
    const QString path = traceFile.path;
    constexpr int kLines = 500;
    // Calls the trace directly, without a claim, so the names stay plain although the two ports
    // differ.
    const auto writer = [](std::uint8_t fill) {
        DeviceInfo dev = fakeInfo("x", 0x3A52, 0xB115);
        dev.port = fill == 0x11 ? "1-1" : "1-2";
        const Bytes report(65, fill);
        for (int i = 0; i < kLines; ++i)
            trace::out(dev, report);
    };
    // Each thread fills its reports with one value, so a byte from the wrong thread shows at once.
    std::thread one(writer, 0x11);
    std::thread two(writer, 0x22);
    one.join();
    two.join();
    trace::close();
    const QStringList lines = readLines(path);
    // 500 lines from each thread: a lost or a split line would change the count.
    QCOMPARE(lines.size(), 2 * kLines);
    // One byte and 64 repeats of it make a whole report of 65 bytes. A line that mixes 11 and 22
    // matches neither half of the pattern.
    const QRegularExpression whole("^\\d+ OUT 3A52:B115 (11( 11){64}|22( 22){64})$");
    for (const QString& line : lines)
        QVERIFY2(whole.match(line).hasMatch(), qPrintable(line));
}

QTEST_GUILESS_MAIN(TraceTest)
#include "tst_trace.moc"
