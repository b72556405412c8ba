// Closing the window: devices are released, an operation that waits for a
// tick finishes its wait and returns, and only then does the process end.
// Each case runs in a child process of this program, so a hang or a process
// that outlives its window shows as a child that does not finish.
#include "window_rig.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using namespace quelmar::app;
using quelmar::testing::WindowRig;

namespace {

// main looks for exactly two arguments, this word and then the mode, so the mode has to be passed
// as a separate argument.
const char* const kChildOption = "--child";

void report(const QString& line) {
    // The child's stdout is a pipe and so fully buffered. The flush gets the line out before the
    // rig is torn down, so a crash there cannot lose it.
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The window closed by the user while an operation runs through 40 waits.
int closeDuringWaits(WindowRig& rig) {
    TForm1& form = *rig.form;
    int ticks = 0;
    int ticksAfterClose = 0;
    // Queued, so the loop starts only inside exec(). It then runs on exec()'s own stack, which
    // means exec() cannot return before the loop has ended and ticks is final.
    QMetaObject::invokeMethod(
        &form,
        [&] {
            // The loop does not stop on Closing: it goes on asking for waits after the close.
            // ticks=40 therefore shows that each wait returned, those after the close included.
            for (; ticks < 40; ++ticks) {
                form.WaitTick();
                if (form.appState().Closing)
                    ++ticksAfterClose;
            }
        },
        Qt::QueuedConnection);
    QTimer::singleShot(200, &form, [&] { form.close(); });
    const int code = QApplication::exec();
    // waitedOn guards the case itself: were all 40 waits over before the close at 200 ms, ticks
    // would still be 40 but prove nothing. A bool passes through arg() as a number, hence
    // closing=1 in the expected list.
    report(QStringLiteral("exec=%1 ticks=%2 closing=%3 waitedOn=%4")
               .arg(code)
               .arg(ticks)
               .arg(form.appState().Closing)
               .arg(ticksAfterClose > 0));
    return 0;
}

// The window closed while the update writes to the loader.
int closeDuringUpdate(WindowRig& rig) {
    TForm1& form = *rig.form;
    QString closedAt;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // closedAt doubles as the "already closed" mark, so later timeouts do not close the window
        // again.
        if (closedAt.isEmpty() && form.Label4->text() == QLatin1String("Write...")) {
            closedAt = form.Label4->text();
            form.close();
        }
    });
    watch.start();
    const int code = QApplication::exec();
    const AppState& state = form.appState();
    // The rig owns the form, so its state can still be read after the window has closed. messages
    // is not among the expected parts; it helps to explain a failure.
    report(QStringLiteral("exec=%1 closedAt=%2 loaderDev=%3 normalDev=%4 messages=%5")
               .arg(code)
               .arg(closedAt)
               .arg(state.LoaderDev ? "set" : "none")
               .arg(state.NormalDev ? "set" : "none")
               .arg(rig.messages.join('|')));
    return 0;
}

// The window closed with the normal-mode controller claimed and reporting.
int closeWhileClaimed(WindowRig& rig) {
    TForm1& form = *rig.form;
    // A handle kept beyond the close: the form's own NormalDev should be empty by then, and the
    // device could no longer be asked whether it is claimed.
    devicelink::DevicePtr claimed;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!claimed && form.appState().NormalDev && form.appState().DeviceReady) {
            claimed = form.appState().NormalDev;
            form.close();
        }
    });
    watch.start();
    const int code = QApplication::exec();
    // stillClaimed also reads "no" when no device was ever seen, so it means something only
    // together with claimedBefore=yes.
    report(QStringLiteral("exec=%1 claimedBefore=%2 stillClaimed=%3 normalDev=%4")
               .arg(code)
               .arg(claimed ? "yes" : "no")
               .arg(claimed && claimed->isClaimed() ? "yes" : "no")
               .arg(form.appState().NormalDev ? "set" : "none"));
    return 0;
}

// Each rig lives in its own block, so the window and backend are destroyed inside the child, after
// the report. A hang there still counts as a failure. An unknown mode returns 3, which the
// parent's check for 0 rejects.
int runChild(const QString& mode) {
    if (mode == QLatin1String("waits")) {
        WindowRig rig("absent");
        rig.form->show();
        return closeDuringWaits(rig);
    }
    if (mode == QLatin1String("update")) {
        WindowRig rig("loader");
        rig.form->show();
        return closeDuringUpdate(rig);
    }
    if (mode == QLatin1String("claimed")) {
        WindowRig rig("normal");
        rig.form->show();
        return closeWhileClaimed(rig);
    }
    return 3;
}

} // namespace

class TestWindowClose : public QObject {
    Q_OBJECT
private slots:
    void closeEndsTheProcess_data();
    void closeEndsTheProcess();
};

void TestWindowClose::closeEndsTheProcess_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("expected");
    // These are fragments, each searched for separately in the child's output, so their order does
    // not matter and unlisted values are not checked.
    QTest::newRow("during waits") << "waits"
                                  << QStringList{"exec=0", "ticks=40", "closing=1", "waitedOn=1"};
    QTest::newRow("during the update")
        << "update"
        << QStringList{"exec=0", "closedAt=Write...", "loaderDev=none", "normalDev=none"};
    QTest::newRow("with the controller claimed")
        << "claimed"
        << QStringList{"exec=0", "claimedBefore=yes", "stillClaimed=no", "normalDev=none"};
}

void TestWindowClose::closeEndsTheProcess() {
    QFETCH(QString, mode);
    QFETCH(QStringList, expected);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    // The child's stderr goes straight to this program's stderr, leaving stdout with the report to
    // be compared.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {kChildOption, mode});
    QVERIFY(child.waitForStarted(30000));
    const bool finished = child.waitForFinished(90000);
    // A failed QVERIFY2 returns from the function at once, so a hanging child has to be killed
    // before the check.
    if (!finished) {
        child.kill();
        child.waitForFinished(10000);
    }
    QVERIFY2(finished, "the process did not end after its window was closed");
    // The report is printed before teardown, so a crash after it would leave the right output;
    // only the exit status and code show it.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    for (const QString& part : expected)
        QVERIFY2(output.contains(part), qPrintable(output));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Tested before qExec, which would otherwise read the child's arguments as its own options.
    // The QApplication above serves both roles, as the child needs it for its windows and exec().
    if (argc == 3 && std::strcmp(argv[1], kChildOption) == 0)
        return runChild(QString::fromLocal8Bit(argv[2]));
    TestWindowClose test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_close.moc"
