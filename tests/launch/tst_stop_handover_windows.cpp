// The stop hand-over on Windows, through what the system sends: a log-off
// or shutdown asks each top-level window of the program (WM_QUERYENDSESSION)
// and is answered "not yet" while an update runs, the program hears a
// terminate on its event loop, and however often the session asks, it never
// forces an end; the console's Ctrl-Break is an interrupt.
#include "launch/stop_handover.h"

#include <QTest>

#include <windows.h>

#include <vector>

using quelmar::launch::ForcedEnd;
using quelmar::launch::StopHandover;
using quelmar::launch::StopSignal;

namespace {

// The hand-over's own window, as the system finds it at a log-off: a
// top-level window of this process.
HWND sessionWindow() {
    const HWND window = ::FindWindowW(L"QuelmarD115SessionEnd", nullptr);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process == ::GetCurrentProcessId() ? window : nullptr;
}

// Whether a top-level window can be made at all: Wine without a display
// makes none.
bool desktopTakesWindows() {
    const HWND probe = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                         nullptr, nullptr);
    if (probe)
        ::DestroyWindow(probe);
    return probe != nullptr;
}

ForcedEnd forcingBoth() {
    ForcedEnd forced;
    forced.byInterrupt = true;
    forced.byTerminate = true;
    forced.idleText = "Interrupted.\n";
    forced.updatingText = "Stopped at once.\n";
    return forced;
}

} // namespace

class TestStopHandoverWindows : public QObject {
    Q_OBJECT
private slots:
    void sessionEndWaitsForTheUpdate() {
        std::vector<StopSignal> heard;
        StopHandover handover(forcingBoth(), [&](StopSignal signal) { heard.push_back(signal); });
        const HWND window = sessionWindow();
        if (!window && !desktopTakesWindows())
            QSKIP("no desktop here for a top-level window (Wine without a display)");
        QVERIFY(window);

        StopHandover::setUpdating(true);
        QCOMPARE(::SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), LRESULT(FALSE));
        QTRY_COMPARE_WITH_TIMEOUT(heard.size(), std::size_t(1), 20000);
        QCOMPARE(heard.front(), StopSignal::Terminate);
        // Asked again and again: still "not yet", and the program lives on.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(::SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF),
                     LRESULT(FALSE));
        QTRY_VERIFY_WITH_TIMEOUT(heard.size() >= 2, 20000);

        StopHandover::setUpdating(false);
        QCOMPARE(::SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), LRESULT(TRUE));
    }

    void ctrlBreakIsAnInterrupt() {
        std::vector<StopSignal> heard;
        ForcedEnd forced; // nothing forces
        StopHandover handover(forced, [&](StopSignal signal) { heard.push_back(signal); });
        // To every process of this console: the test's own included.
        if (!::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0))
            QSKIP("no console here to send Ctrl-Break in");
        QTRY_COMPARE_WITH_TIMEOUT(heard.size(), std::size_t(1), 20000);
        QCOMPARE(heard.front(), StopSignal::Interrupt);
    }
};

QTEST_GUILESS_MAIN(TestStopHandoverWindows)
#include "tst_stop_handover_windows.moc"
