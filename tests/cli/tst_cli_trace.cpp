// The command-line updater and the window speak one protocol: a CLI update
// of a loader-mode controller traces the very reports, in the very order,
// that the window's update does, from the claim to RESET.
#include "cli_run.h"
#include "devicelink/trace.h"
#include "update/update_rig.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using namespace quelmar::app;
using namespace quelmar::testing;

namespace {

// From the loader's claim through RESET, without time stamps.
QStringList loaderExchange(const QStringList& trace) {
    QStringList out;
    bool inside = false;
    for (const QString& line : trace) {
        const QString text = withoutTime(line);
        if (text.startsWith("CLAIM 3A52:"))
            inside = true;
        if (!inside)
            continue;
        out << text;
        if (text.startsWith("OUT 3A52:") && text.section(' ', 2, 6) == "00 33 CC 55 04")
            break;
    }
    return out;
}

} // namespace

class TestCliTrace : public QObject {
    Q_OBJECT
private slots:
    void sameReportsAsTheWindow();
};

void TestCliTrace::sameReportsAsTheWindow() {
    QTemporaryDir dir;
    const QString windowTrace = dir.filePath("window.log");
    std::string error;
    QVERIFY(devicelink::trace::open(windowTrace.toStdString(), error));
    {
        RecordingWindowView view;
        view.onMessage = [](const QString&) {
        }; // "ISP OK" closed at once
        UpdateRig rig(sim::Scenario{sim::Mode::Loader, {}}, &view, true);
        QCOMPARE(view.messages, QStringList{"ISP OK"});
    }
    devicelink::trace::close();

    const QString cliTrace = dir.filePath("cli.log");
    const CliRun run = runCli({"update", "--simulate=loader,speed=10", "--trace", cliTrace});
    QCOMPARE(run.exitCode, 0);

    const QStringList window = loaderExchange(readLines(windowTrace));
    const QStringList cli = loaderExchange(readLines(cliTrace));
    // Claim, keep block twice (OUT, IN), ERASE, WRITE, echo, 224 data, 224 x
    // (OUT, IN), RESULT, RESET.
    QCOMPARE(window.size(), 1 + 4 + 1 + 1 + 1 + 224 + 448 + 1 + 1);
    QCOMPARE(cli.size(), window.size());
    for (int i = 0; i < window.size(); ++i)
        QVERIFY2(cli[i] == window[i],
                 qPrintable(QStringLiteral("line %1:\n%2\n%3").arg(i).arg(window[i], cli[i])));
}

QTEST_GUILESS_MAIN(TestCliTrace)
#include "tst_cli_trace.moc"
