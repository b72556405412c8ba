// Plain output shows a device's version text on its own line, whatever bytes
// the device put in it: no escape sequence reaches the terminal and no line
// can be forged.
#include "cli/commands.h"
#include "cli/exit_code.h"
#include "cli/reporter.h"
#include "cli/update_report.h"
#include "quelmar_config.h"
#include "support/fake_hid_backend.h"
#include "update/controller_identity.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <functional>

using namespace quelmar::cli;

namespace {

// What `say` made the reporter print in `style`.
QString styledOutput(Style style, const std::function<void(Reporter&)>& say) {
    // Temporary files take the place of stdout and stderr and vanish when closed. What goes to
    // `err` is dropped; the caller gets `out` alone.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    {
        // The inner scope ends the reporter before the files are read and closed, so anything it
        // writes on its way out is still seen.
        Reporter reporter(style, out, err);
        say(reporter);
    }
    // A stream that was written to needs a repositioning call before it is read; this one also
    // writes out what is still buffered.
    std::rewind(out);
    QByteArray bytes;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(n));
    std::fclose(out);
    std::fclose(err);
    // Decoded in one go after the loop, since a multi-byte UTF-8 character may straddle two
    // 4096-byte reads.
    return QString::fromUtf8(bytes);
}

QString plainOutput(const std::function<void(Reporter&)>& say) {
    return styledOutput(Style::Plain, say);
}

// Reads the whole of `file` from its start, wherever writing left it, and leaves it open: closing
// is the caller's part.
QString readBack(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(n));
    return QString::fromUtf8(bytes);
}

// What `run` printed on the program's own stdout.
QString stdoutOf(const std::function<void()>& run) {
    // Text already buffered for the real stdout must leave now, or it would end up in the captured
    // file.
    std::fflush(stdout);
    std::FILE* captured = std::tmpfile();
    // Keeps the real stdout open under a second descriptor, because dup2 closes what STDOUT_FILENO
    // referred to.
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(::fileno(captured), STDOUT_FILENO);
    run();
    // Must come before the descriptor is put back, or buffered output of `run` would go to the
    // real stdout and be missing from the capture.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    const QString text = readBack(captured);
    std::fclose(captured);
    return text;
}

// A controller's version string: the version is its characters 12 to 14.
std::string versionString(const QByteArray& threeBytes) {
    // The prefix is 11 characters long, so the three bytes land at 12 to 14, counted from one:
    // "205" gives "D115 fw ver205 end".
    return "D115 fw ver" + threeBytes.toStdString() + " end";
}

// Device text forged three ways, as the version's three bytes reach a
// terminal ("X.YZ"), and as they must be shown.
void addForgedVersions() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QByteArray("205") << "2.05";
    // The first byte stands before the dot, so 0x0A turns into \x0A, followed by ".05".
    QTest::newRow("line break") << QByteArray("\n05") << "\\x0A.05";
    QTest::newRow("escape sequence") << QByteArray("\x1B[J") << "\\x1B.[J";
    // The literal is in two pieces because \x takes every hex digit that follows, and "\x9B5"
    // would be one escape. The byte counts as U+009B, which is C2 9B in UTF-8, and both bytes are
    // shown.
    QTest::newRow("C1 control") << QByteArray("2\x9B"
                                              "5")
                                << "2.\\xC2\\x9B5";
    // A backslash is doubled, so that device text spelling out an escape can't pass for a real
    // one.
    QTest::newRow("backslash") << QByteArray("\\x0") << "\\\\.x0";
}

// Line feeds pass in any number, so callers count the lines themselves. A failure here returns
// from this helper only; the caller runs on, with the test marked as failed.
void expectOneSafeLine(const QString& text) {
    for (const QChar c : text)
        QVERIFY2(c == '\n' ||
                     (c >= ' ' && c != QChar(0x7F) && (c < QChar(0x80) || c > QChar(0x9F))),
                 qPrintable(text));
}

} // namespace

class TestCliReporter : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its `_data` partner by name and runs the test once for each row.
    void versionTextIsShownEscaped_data();
    void versionTextIsShownEscaped();
    void listShowsTheVersionEscaped_data();
    void listShowsTheVersionEscaped();
    void otherVersionSentenceIsEscaped_data();
    void otherVersionSentenceIsEscaped();
    void secondsReadTheSameInEveryStyle_data();
    void secondsReadTheSameInEveryStyle();
};

void TestCliReporter::versionTextIsShownEscaped_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "2.05"
                           << "2.05";
    // The text after the line feed imitates a complete result line; escaped, it stays inside the
    // line it came in.
    QTest::newRow("forged line") << "2.05\n2026-12-15 10:31:02 1-2 2.05 -> 2.07 ok 1.0 s"
                                 << "2.05\\x0A2026-12-15 10:31:02 1-2 2.05 -> 2.07 ok 1.0 s";
    QTest::newRow("carriage return") << "2.05\r"
                                     << "2.05\\x0D";
    QTest::newRow("escape sequence") << "\x1B[2J2.05"
                                     << "\\x1B[2J2.05";
    QTest::newRow("DEL and C1") << QString("2.05\x7F") + QChar(0x9B) << "2.05\\x7F\\xC2\\x9B";
    // U+2028 lies above the control ranges but still breaks a line in some viewers, so its three
    // UTF-8 bytes are expected as escapes.
    QTest::newRow("line separator") << QString("2.05") + QChar(0x2028) << "2.05\\xE2\\x80\\xA8";
    // Without the doubling this would read exactly like an escaped line feed after "2".
    QTest::newRow("backslash") << "2\\x0A"
                               << "2\\\\x0A";
    // A printable character beyond ASCII must come through unchanged.
    QTest::newRow("other text stays")
        << QString("v2 ") + QChar(0x00E9) << QString("v2 ") + QChar(0x00E9);
}

void TestCliReporter::versionTextIsShownEscaped() {
    QFETCH(QString, version);
    QFETCH(QString, shown);
    // `seconds` is left as it is by default; the last line is expected to end in "0.0 s".
    UnitResult result;
    result.port = "1-2";
    result.oldVersion = version;
    result.newVersion = version;
    result.outcome = Outcome::Ok;
    const QString text = plainOutput([&](Reporter& r) {
        r.claimed("1-2", "normal", "3A51:B115", version);
        r.cameBack("1-2", version);
        r.result(result);
    });

    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    // Checked before indexing: a version that broke a line would give more than three, and
    // QCOMPARE leaves the test on a mismatch.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], "1-2: normal controller 3A51:B115, firmware " + shown);
    QCOMPARE(lines[1], "1-2: back in normal mode with firmware " + shown);
    QVERIFY2(lines[2].endsWith(" 1-2 " + shown + " -> " + shown + " ok 0.0 s"),
             qPrintable(lines[2]));
    for (const QChar c : text)
        QVERIFY2(c == '\n' || (c >= ' ' && c != QChar(0x7F)), qPrintable(text));
}

void TestCliReporter::listShowsTheVersionEscaped_data() {
    addForgedVersions();
}

void TestCliReporter::listShowsTheVersionEscaped() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    auto backend = std::make_unique<quelmar::testing::FakeHidBackend>();
    backend->plug(quelmar::config::kDefaultNormalVid, 0xD115, {{200, versionString(bytes)}});
    Options options;
    options.command = Command::List;
    // The list goes to the program's own stdout, so it is caught at the descriptor. The lambda
    // moves the backend away and can therefore run only once.
    const QString text = stdoutOf([&] { runList(options, std::move(backend)); });

    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith("normal  ") && lines[0].endsWith("  " + shown), qPrintable(text));
    expectOneSafeLine(text);
}

void TestCliReporter::otherVersionSentenceIsEscaped_data() {
    addForgedVersions();
}

void TestCliReporter::otherVersionSentenceIsEscaped() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    // The failure sentence is expected on `err`, which plainOutput throws away, so this test keeps
    // its own pair of files.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    {
        Reporter reporter(Style::Plain, out, err);
        UpdateReport report(reporter, "2.07", false, false);
        UnitResult r;
        r.port = "1-2";
        r.oldVersion = "2.05";
        // Dereferenced unchecked: each forged row must still be accepted as a version, or there
        // would be no text to show.
        r.newVersion = *quelmar::update::versionFromText(versionString(bytes));
        r.outcome = Outcome::Failed;
        r.step = quelmar::update::UnitStep::AwaitComeback;
        r.cause = quelmar::update::PhaseResult::failed(quelmar::update::Phase::Restart,
                                                       quelmar::update::Problem::OtherVersion);
        report.unitResult(r);
    }
    const QString sentence = readBack(err);
    std::fclose(out);
    std::fclose(err);
    QVERIFY2(sentence.contains("came back with firmware " + shown + ", not 2.07."),
             qPrintable(sentence));
    // Counted over everything on `err`, so the sentence has to be the only line there.
    QCOMPARE(sentence.count('\n'), 1);
    expectOneSafeLine(sentence);
}

void TestCliReporter::secondsReadTheSameInEveryStyle_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("shown");
    // Halves that a double holds a hair below or at the half: the result's
    // line and its JSON event must not round them two ways.
    QTest::newRow("0.15") << 0.15 << "0.2";
    // The nearest double is slightly under 1.45, so rounding its exact value would give 1.4.
    QTest::newRow("1.45") << 1.45 << "1.5";
    // Exactly representable, so a round-half-to-even formatter would print 2.2.
    QTest::newRow("2.25") << 2.25 << "2.3";
    // Not a half: it rounds down, and the zero after the point must stay.
    QTest::newRow("14.04") << 14.04 << "14.0";
}

void TestCliReporter::secondsReadTheSameInEveryStyle() {
    QFETCH(double, seconds);
    QFETCH(QString, shown);
    UnitResult result;
    result.port = "1-2";
    result.oldVersion = "2.05";
    result.newVersion = "2.07";
    result.outcome = Outcome::Ok;
    result.seconds = seconds;
    RunTally tally;
    tally.results.add(Outcome::Ok);
    tally.seconds = seconds;
    // One lambda serves both styles, so the plain and the JSON output come from the same values.
    const auto say = [&](Reporter& r) {
        r.result(result);
        r.tally(tally);
    };

    const QStringList plain = plainOutput(say).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(plain.size(), 2);
    QVERIFY2(plain[0].endsWith(" ok " + shown + " s"), qPrintable(plain[0]));
    QVERIFY2(plain[1].endsWith(" in " + shown + " s"), qPrintable(plain[1]));
    const QStringList json = styledOutput(Style::Json, say).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(json.size(), 2);
    for (const QString& line : json) {
        // A line that is not valid JSON yields an empty object, whose seconds read as 0.0, which
        // no row expects.
        const QJsonObject event = QJsonDocument::fromJson(line.toUtf8()).object();
        // Formatted again because a JSON number may drop the trailing zero: 14 must compare equal
        // to "14.0".
        QCOMPARE(QString::number(event["seconds"].toDouble(), 'f', 1), shown);
    }
}

QTEST_GUILESS_MAIN(TestCliReporter)

#include "tst_cli_reporter.moc"
