// The window programs' start-up with a stand-in window: what happens before
// the window system starts, what the application is called, and that the
// window goes before the trace closes. The programs themselves are started
// as processes in tests/app and tests/station.
#include "windowstart/window_program.h"

#include "devicelink/trace.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

using quelmar::launch::WindowOptions;
using quelmar::windowstart::runWindowProgram;
using quelmar::windowstart::WindowProgram;

namespace {

// What the program's hooks saw.
struct Seen {
    bool prepared = false;
    bool windowSystemDuringPrepare = true;
    // Stays empty when the program ends before prepare.
    std::optional<WindowOptions> options;
    bool windowOpened = false;
    QString name, displayName, version, desktopFileName;
    bool iconShown = false;
    bool traceOpenInWindow = false;
    bool traceOpenWhenWindowWent = false;
};

// Stands in for a window; says when it goes.
class StandIn : public QObject {
public:
    explicit StandIn(Seen& seen) : seen_(seen) {}
    // Samples the trace at the moment the window is destroyed, the only point at which the order
    // of the two endings can be seen.
    ~StandIn() override { seen_.traceOpenWhenWindowWent = quelmar::devicelink::trace::enabled(); }

private:
    Seen& seen_;
};

WindowProgram standInProgram(Seen& seen, bool takesResults, std::optional<int> prepareExit,
                             int loopExit) {
    WindowProgram program;
    program.name = QStringLiteral("stand-in");
    program.version = QStringLiteral("9.8.7");
    program.description = QStringLiteral("A stand-in window program.");
    program.displayName = QStringLiteral("Stand-in Title");
    program.takesResults = takesResults;
    program.desktopFileName = QStringLiteral("stand-in-entry");
    program.prepare = [&seen, prepareExit](const WindowOptions& options) {
        seen.prepared = true;
        // A core application carries the translations then; no window system.
        seen.windowSystemDuringPrepare =
            qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        seen.options = options;
        return prepareExit;
    };
    program.openWindow = [&seen, loopExit](const WindowOptions&) -> std::unique_ptr<QObject> {
        seen.windowOpened = true;
        seen.name = QCoreApplication::applicationName();
        seen.displayName = QGuiApplication::applicationDisplayName();
        seen.version = QCoreApplication::applicationVersion();
        seen.desktopFileName = QGuiApplication::desktopFileName();
        seen.iconShown = !QApplication::windowIcon().pixmap(64).isNull();
        seen.traceOpenInWindow = quelmar::devicelink::trace::enabled();
        QTimer::singleShot(0, [loopExit] { QCoreApplication::exit(loopExit); });
        return std::make_unique<StandIn>(seen);
    };
    return program;
}

// Builds a C-style argument list with the program name first: {"--help"} gives a count of 2 and
// three pointers, the last one null and not counted.
int run(const QStringList& args, const WindowProgram& program) {
    std::vector<QByteArray> bytes{QByteArrayLiteral("stand-in")};
    for (const QString& arg : args)
        bytes.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    // Pointers are taken only once the list of texts is complete, and those texts stay alive until
    // the program returns.
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    return runWindowProgram(static_cast<int>(bytes.size()), argv.data(), program);
}

} // namespace

class TestWindowProgram : public QObject {
    Q_OBJECT
private slots:
    void endsBeforeTheWindowOrRunsIt_data();
    void endsBeforeTheWindowOrRunsIt();
    void namesTheApplicationAndClosesTheTraceAfterTheWindow();
    void refusalBeforeTheWindowLeavesTheTrace();
};

// The rows follow the start-up in order: options that end it at once, a refusal by prepare, then a
// full run. An exit code of 0 or 2 with prepared false means the hooks were never reached.
void TestWindowProgram::endsBeforeTheWindowOrRunsIt_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("takesResults");
    QTest::addColumn<int>("prepareExit"); // -1: prepare lets it go on
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("prepared");
    QTest::addColumn<bool>("windowOpened");

    QTest::newRow("help") << QStringList{"--help"} << false << -1 << 0 << false << false;
    QTest::newRow("version") << QStringList{"--version"} << false << -1 << 0 << false << false;
    QTest::newRow("wrong option") << QStringList{"--bogus"} << false << -1 << 2 << false << false;
    // The same option is accepted in the rows below, where takesResults is true; here it ends like
    // an unknown one.
    QTest::newRow("--results where the program takes none")
        << QStringList{"--results", "r.jsonl"} << false << -1 << 2 << false << false;
    QTest::newRow("prepare refuses")
        << QStringList{"--results", "r.jsonl"} << true << 2 << 2 << true << false;
    QTest::newRow("the loop's exit code is the program's")
        << QStringList{"--simulate=loader", "--results", "r.jsonl"} << true << -1 << 5 << true
        << true;
}

void TestWindowProgram::endsBeforeTheWindowOrRunsIt() {
    QFETCH(QStringList, args);
    QFETCH(bool, takesResults);
    QFETCH(int, prepareExit);
    QFETCH(int, exitCode);
    QFETCH(bool, prepared);
    QFETCH(bool, windowOpened);

    Seen seen;
    const std::optional<int> refusal =
        prepareExit < 0 ? std::nullopt : std::optional<int>(prepareExit);
    const int loopExit = 5;
    QCOMPARE(run(args, standInProgram(seen, takesResults, refusal, loopExit)), exitCode);
    QCOMPARE(seen.prepared, prepared);
    QCOMPARE(seen.windowOpened, windowOpened);
    QVERIFY(!QCoreApplication::instance());
    if (prepared) {
        // Before the window system: what it refuses needs no display.
        QVERIFY(!seen.windowSystemDuringPrepare);
        QCOMPARE(seen.options->resultsPath, QStringLiteral("r.jsonl"));
    }
    if (windowOpened)
        QCOMPARE(seen.options->simulate, std::optional<QString>(QStringLiteral("loader")));
}

void TestWindowProgram::namesTheApplicationAndClosesTheTraceAfterTheWindow() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tracePath = dir.filePath(QStringLiteral("t.log"));
    Seen seen;
    // The loop ends with 0 here, so the run is a normal one from opening the trace to closing it.
    QCOMPARE(run({"--simulate=absent", "--trace", tracePath},
                 standInProgram(seen, false, std::nullopt, 0)),
             0);
    QVERIFY(seen.windowOpened);
    QCOMPARE(seen.name, QStringLiteral("stand-in"));
    QCOMPARE(seen.displayName, QStringLiteral("Stand-in Title"));
    QCOMPARE(seen.version, QStringLiteral("9.8.7"));
    QCOMPARE(seen.desktopFileName, QStringLiteral("stand-in-entry"));
    QVERIFY(seen.iconShown);
    QVERIFY(seen.traceOpenInWindow);
    QVERIFY(seen.traceOpenWhenWindowWent);
    // Together with the check above this fixes the order: the trace was still on while the window
    // went, and is off once the program has returned.
    QVERIFY(!quelmar::devicelink::trace::enabled());
    QVERIFY(QFileInfo::exists(tracePath));
}

void TestWindowProgram::refusalBeforeTheWindowLeavesTheTrace() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tracePath = dir.filePath(QStringLiteral("t.log"));
    const QByteArray earlier = "12 NOTE 3A52:B115 the trace of an earlier run\n";
    {
        QFile file(tracePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    Seen seen;
    QCOMPARE(run({"--trace", tracePath, "--results", "r.jsonl"}, standInProgram(seen, true, 2, 0)),
             2);
    QVERIFY(seen.prepared);
    QVERIFY(!seen.windowOpened);
    QVERIFY(!quelmar::devicelink::trace::enabled());
    QFile file(tracePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
}

// No application is created here, because runWindowProgram() makes its own and prepare has to be
// seen running without one.
QTEST_APPLESS_MAIN(TestWindowProgram)
#include "tst_window_program.moc"
