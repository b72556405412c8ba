// The hand-over on Windows. The console's handler runs on a thread of the
// system's own, not in signal context: it notes the request and sets an
// event the event loop waits on (QWinEventNotifier). A log-off or shutdown
// reaches a program with windows as WM_QUERYENDSESSION, to each of its
// top-level windows: a hidden one of the hand-over's own hears it for every
// program, the command-line updater included, and while an update runs it
// answers "not yet" (the reason the sleep lock gives shows beside the
// program's name) and hands a terminate to the program, which ends what runs
// and then closes. A session's end never forces, however often it asks.
#include "launch/stop_handover.h"

#include "core/stop_signals.h"

#include <QWinEventNotifier>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace quelmar::launch {

namespace {

// Made once and kept: a later hand-over uses the same event and window.
HANDLE gWake = nullptr;
HWND gSessionWindow = nullptr;
// Written only while no handler is installed.
ForcedEnd gForced;
std::atomic<int> gForcing = 0;
std::atomic<bool> gUpdating = false;
std::atomic<bool> gAtOnce = false;
// One bit per StopSignal that came since the event loop last looked.
std::atomic<unsigned> gPending = 0;

constexpr const wchar_t* kSessionWindowClass = L"QuelmarD115SessionEnd";

[[noreturn]] void endNow() {
    const std::string& text = gUpdating.load() ? gForced.updatingText : gForced.idleText;
    const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD done = 0;
    if (err && err != INVALID_HANDLE_VALUE)
        ::WriteFile(err, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
    std::_Exit(gForced.exitCode);
}

void post(StopSignal signal) {
    gPending |= 1u << static_cast<unsigned>(signal);
    if (gWake)
        ::SetEvent(gWake);
}

void handle(core::StopRequest request) {
    if ((request == core::StopRequest::Interrupt && gForced.byInterrupt) ||
        (request == core::StopRequest::Terminate && gForced.byTerminate))
        ++gForcing;
    if (gAtOnce.load() || gForcing.load() >= 2)
        endNow();
    switch (request) {
    case core::StopRequest::Interrupt:
        post(StopSignal::Interrupt);
        break;
    case core::StopRequest::Terminate:
        post(StopSignal::Terminate);
        break;
    default:
        post(StopSignal::HangUp);
        break;
    }
}

LRESULT CALLBACK sessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_QUERYENDSESSION:
        post(StopSignal::Terminate);
        // While an update runs the session waits: the program closes once
        // it has ended.
        return gUpdating.load() ? FALSE : TRUE;
    case WM_ENDSESSION:
        if (wParam)
            post(StopSignal::Terminate);
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

// A hidden top-level window (not a message-only one, which hears no
// session's end) on the thread of the event loop.
HWND makeSessionWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = sessionWindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kSessionWindowClass;
    ::RegisterClassW(&windowClass);
    return ::CreateWindowExW(WS_EX_TOOLWINDOW, kSessionWindowClass, L"quelmar-d115", WS_POPUP, 0, 0,
                             0, 0, nullptr, nullptr, windowClass.hInstance, nullptr);
}

} // namespace

StopHandover::StopHandover(ForcedEnd forced, std::function<void(StopSignal)> onStop,
                           QObject* parent)
    : QObject(parent), onStop_(std::move(onStop)) {
    gForced = std::move(forced);
    gForcing = 0;
    gPending = 0;
    if (!gWake)
        gWake = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!gWake) {
        gAtOnce = true; // no way to hand a stop over: it ends the program at once
    } else {
        ::ResetEvent(gWake);
        auto notifier = std::make_unique<QWinEventNotifier>(gWake);
        connect(notifier.get(), &QWinEventNotifier::activated, this, [this] { takeSignals(); });
        wake_ = std::move(notifier);
    }
    if (!gSessionWindow)
        gSessionWindow = makeSessionWindow();
    core::catchStopRequests(handle);
}

StopHandover::~StopHandover() {
    core::releaseStopRequests();
    gPending = 0;
}

void StopHandover::takeSignals() {
    const unsigned pending = gPending.exchange(0);
    if (pending == 0 || !onStop_)
        return;
    StopSignal strongest = StopSignal::HangUp;
    for (const StopSignal signal :
         {StopSignal::HangUp, StopSignal::Terminate, StopSignal::Interrupt}) {
        if (pending & (1u << static_cast<unsigned>(signal)))
            strongest = std::max(strongest, signal);
    }
    onStop_(strongest);
}

void StopHandover::setUpdating(bool updating) {
    gUpdating = updating;
}

void StopHandover::endAtOnce() {
    gAtOnce = true;
}

} // namespace quelmar::launch
