// Closing the window: devices are released, an operation that waits for a
// tick finishes its wait and returns, and only then does the process end.
// Closed while an update runs, the window asks first and never cuts the
// update: it closes once the update has ended, or stays open.
// Each case runs in a child process of this program, so a hang or a process
// that outlives its window shows as a child that does not finish.
#include "window_rig.h"

#include "support/trace_file.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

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

QMessageBox* shownQuestion() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// How the update's trace ends: its RESULT line, then what goes out next.
QString traceEnd(const testing::TraceFile& trace) {
    QStringList tail;
    for (const QString& line : trace.lines()) {
        const QString text = line.section(' ', 1);
        if (text.startsWith("RESULT "))
            tail = {text};
        else if (tail.size() == 1 && text.startsWith("OUT "))
            tail << (text.section(' ', 2, 6) == "00 33 CC 55 04" ? "RESET" : text);
    }
    return tail.join(',');
}

// The window closed while the update writes to the loader, and the question
// answered with `button` once the update has gone on a while under it (an
// empty `button`: never answered).
int closeDuringUpdate(WindowRig& rig, const testing::TraceFile& trace, const QString& button) {
    TForm1& form = *rig.form;
    QString closedAt;
    int asked = 0;
    int progressAtQuestion = -1;
    bool progressedUnderQuestion = false;
    bool visibleAfterVerdict = false;
    bool questionAtVerdict = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (closedAt.isEmpty() && form.Label4->text() == QLatin1String("Write...")) {
            closedAt = form.Label4->text();
            form.close();
            return;
        }
        QMessageBox* question = shownQuestion();
        if (!question)
            return;
        if (progressAtQuestion < 0) {
            ++asked;
            progressAtQuestion = form.ProgressBar1->value();
            return;
        }
        if (form.ProgressBar1->value() < progressAtQuestion + 20)
            return;
        progressedUnderQuestion = true;
        for (QAbstractButton* choice : question->buttons()) {
            if (choice->text() == button)
                choice->click();
        }
    });
    watch.start();
    // Kept open: the window is closed again once the verdict has been seen.
    form.messageBoxHook = [&](const QString& text) {
        rig.messages << text;
        visibleAfterVerdict = form.isVisible();
        questionAtVerdict = shownQuestion() != nullptr;
        QTimer::singleShot(500, &form, [&form] { form.close(); });
    };
    const int code = QApplication::exec();
    report(QStringLiteral("exec=%1 closedAt=%2 asked=%3 progressedUnderQuestion=%4 "
                          "visibleAfterVerdict=%5 questionAtVerdict=%6 messages=%7 traceEnd=%8")
               .arg(code)
               .arg(closedAt)
               .arg(asked)
               .arg(progressedUnderQuestion)
               .arg(visibleAfterVerdict)
               .arg(questionAtVerdict)
               .arg(rig.messages.join('|'), traceEnd(trace)));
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

int runChild(const QString& mode) {
    if (mode == QLatin1String("waits")) {
        WindowRig rig("absent");
        rig.form->show();
        return closeDuringWaits(rig);
    }
    if (mode.startsWith(QLatin1String("update:"))) {
        const testing::TraceFile trace;
        WindowRig rig("loader");
        rig.form->show();
        return closeDuringUpdate(rig, trace, mode.section(':', 1));
    }
    if (mode == QLatin1String("claimed")) {
        WindowRig rig("normal");
        rig.form->show();
        return closeWhileClaimed(rig);
    }
    return 3;
}

// Starts this program as a child running `mode`, with port locks and a
// journal of its own in `dir`: children that run side by side use the same
// simulated port.
void startChild(QProcess& child, const QString& mode, const QTemporaryDir& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", dir.path());
    env.insert("XDG_STATE_HOME", dir.filePath("state"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {kChildOption, mode});
}

// Waits for the child's end; its report, or why there is none.
QString childReport(QProcess& child) {
    const bool finished = child.waitForFinished(90000);
    if (!finished) {
        child.kill();
        child.waitForFinished(10000);
        return QStringLiteral("the process did not end after its window was closed");
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QStringLiteral("the process ended with %1").arg(child.exitCode());
    return QString::fromLocal8Bit(child.readAllStandardOutput());
}

} // namespace

class TestWindowClose : public QObject {
    Q_OBJECT
private slots:
    void closeEndsTheProcess_data();
    void closeEndsTheProcess();
    void closeDuringTheUpdateNeverCutsIt();
};

void TestWindowClose::closeEndsTheProcess_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("during waits") << "waits"
                                  << QStringList{"exec=0", "ticks=40", "closing=1", "waitedOn=1"};
    QTest::newRow("with the controller claimed")
        << "claimed"
        << QStringList{"exec=0", "claimedBefore=yes", "stillClaimed=no", "normalDev=none"};
}

void TestWindowClose::closeEndsTheProcess() {
    QFETCH(QString, mode);
    QFETCH(QStringList, expected);
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess child;
    startChild(child, mode, dir);
    QVERIFY(child.waitForStarted(30000));
    const QString output = childReport(child);
    for (const QString& part : expected)
        QVERIFY2(output.contains(part), qPrintable(output));
}

// Closed in the middle of the write, the window asks; the update goes on
// under the question and ends with its verdict and RESET whatever the answer.
// The cases run side by side: each takes the window's own pacing.
void TestWindowClose::closeDuringTheUpdateNeverCutsIt() {
    const QStringList common = {"exec=0",
                                "closedAt=Write...",
                                "asked=1",
                                "progressedUnderQuestion=1",
                                "questionAtVerdict=0",
                                "traceEnd=RESULT 3A52:B115 ok,RESET"};
    struct Case {
        QString answer;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // No box after "Close when done": whoever chose it may be gone already.
        {"&Close when done", {"messages= ", "visibleAfterVerdict=0"}},
        {"&Keep open", {"messages=ISP OK ", "visibleAfterVerdict=1"}},
        // The verdict takes the place of a question nobody answered.
        {"", {"messages=ISP OK ", "visibleAfterVerdict=1"}},
    };
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    std::vector<std::unique_ptr<QProcess>> children;
    for (const Case& c : cases) {
        dirs.push_back(std::make_unique<QTemporaryDir>());
        QVERIFY(dirs.back()->isValid());
        children.push_back(std::make_unique<QProcess>());
        startChild(*children.back(), "update:" + c.answer, *dirs.back());
        QVERIFY(children.back()->waitForStarted(30000));
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QString output = childReport(*children[i]);
        for (const QString& part : common + cases[i].expected)
            QVERIFY2(output.contains(part), qPrintable(cases[i].answer + ": " + output));
    }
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
