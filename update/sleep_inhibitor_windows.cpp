// The sleep lock on Windows. SetThreadExecutionState(ES_CONTINUOUS |
// ES_SYSTEM_REQUIRED) keeps the system from sleeping while the thread that
// set it says so; the lock lives on the event loop's thread, as its owners
// do. A shutdown or log-off is held off by answering WM_QUERYENDSESSION
// (launch's stop hand-over); the reason set here on each shown window of the
// program is what Windows lists beside it meanwhile.
#include "update/sleep_inhibitor.h"

#include <windows.h>

#include <vector>

namespace quelmar::update {

namespace {

// The shown top-level windows of this process, as Windows lists them at a
// shutdown.
std::vector<HWND> shownWindows() {
    std::vector<HWND> windows;
    ::EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

} // namespace

struct SleepInhibitor::Lock {
    bool awake = false;
    std::vector<HWND> reasoned; // windows that give the reason now

    void dropReasons() {
        for (const HWND window : reasoned)
            ::ShutdownBlockReasonDestroy(window);
        reasoned.clear();
    }
    void release() {
        dropReasons();
        if (awake)
            ::SetThreadExecutionState(ES_CONTINUOUS);
        awake = false;
    }
};

SleepInhibitor::SleepInhibitor(QString who, QObject* parent)
    : QObject(parent), who_(std::move(who)), lock_(std::make_unique<Lock>()) {}

SleepInhibitor::~SleepInhibitor() {
    lock_->release();
}

bool SleepInhibitor::held() const {
    return lock_->awake;
}

void SleepInhibitor::hold(const QStringList& ports) {
    if (ports == ports_)
        return;
    ports_ = ports;
    ++generation_;
    heldGeneration_ = generation_;
    if (ports_.isEmpty()) {
        lock_->release();
        return;
    }
    ask(reasonFor(ports_), generation_);
}

void SleepInhibitor::ask(const QString& reason, int generation) {
    static_cast<void>(generation);
    // Set anew for every set of ports: the state holds until changed, so
    // there is no gap.
    if (::SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED) == 0) {
        const DWORD code = ::GetLastError();
        lock_->awake = false;
        refused({SleepRefusal::Kind::Refused, QStringLiteral("SetThreadExecutionState"),
                 code ? QString::fromStdWString(std::wstring(L"error ") + std::to_wstring(code))
                      : QString()});
    } else {
        lock_->awake = true;
    }
    lock_->dropReasons();
    const std::wstring text = reason.toStdWString();
    for (const HWND window : shownWindows()) {
        if (::ShutdownBlockReasonCreate(window, text.c_str()))
            lock_->reasoned.push_back(window);
    }
}

} // namespace quelmar::update
