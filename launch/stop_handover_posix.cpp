#include "launch/stop_handover.h"

#include "core/stop_signals.h"

#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quelmar::launch {

namespace {

// Made once and kept: a later hand-over uses the same pipe.
int gPipe[2] = {-1, -1};
// Read by the handler; written only while no handler is installed.
ForcedEnd gForced;
volatile std::sig_atomic_t gForcing = 0;
std::atomic<bool> gUpdating = false;
std::atomic<bool> gAtOnce = false;

void writeAll(int fd, const char* text, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n <= 0)
            return;
        text += n;
        size -= static_cast<std::size_t>(n);
    }
}

char byteOf(core::StopRequest request) {
    switch (request) {
    case core::StopRequest::Interrupt:
        return 'i';
    case core::StopRequest::Terminate:
        return 't';
    default:
        return 'h';
    }
}

// Only async-signal-safe calls here.
void handle(core::StopRequest request) {
    if ((request == core::StopRequest::Interrupt && gForced.byInterrupt) ||
        (request == core::StopRequest::Terminate && gForced.byTerminate))
        gForcing = gForcing + 1;
    if (gAtOnce.load() || gForcing >= 2) {
        const std::string& text = gUpdating.load() ? gForced.updatingText : gForced.idleText;
        writeAll(STDERR_FILENO, text.data(), text.size());
        ::_exit(gForced.exitCode);
    }
    const char byte = byteOf(request);
    (void)!::write(gPipe[1], &byte, 1);
}

StopSignal signalOf(char byte) {
    switch (byte) {
    case 'i':
        return StopSignal::Interrupt;
    case 't':
        return StopSignal::Terminate;
    default:
        return StopSignal::HangUp;
    }
}

} // namespace

StopHandover::StopHandover(ForcedEnd forced, std::function<void(StopSignal)> onStop,
                           QObject* parent)
    : QObject(parent), onStop_(std::move(onStop)) {
    gForced = std::move(forced);
    gForcing = 0;
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gPipe[0] = gPipe[1] = -1;
        gAtOnce = true; // no way to hand a signal over: it ends the program at once
    } else {
        char stale[16];
        while (::read(gPipe[0], stale, sizeof stale) > 0) {
        }
        auto notifier = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this, [this] { takeSignals(); });
        wake_ = std::move(notifier);
    }
    core::catchStopRequests(handle);
}

StopHandover::~StopHandover() {
    core::releaseStopRequests();
}

void StopHandover::takeSignals() {
    char buffer[16];
    ssize_t n = 0;
    bool any = false;
    StopSignal strongest = StopSignal::HangUp;
    while ((n = ::read(gPipe[0], buffer, sizeof buffer)) > 0) {
        for (ssize_t i = 0; i < n; ++i)
            strongest = std::max(strongest, signalOf(buffer[i]));
        any = true;
    }
    if (any && onStop_)
        onStop_(strongest);
}

void StopHandover::setUpdating(bool updating) {
    gUpdating = updating;
}

void StopHandover::endAtOnce() {
    gAtOnce = true;
}

} // namespace quelmar::launch
