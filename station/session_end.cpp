#include "station/session_end.h"

#include "core/stop_signals.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quelmar::station {

namespace {

int gPipe[2] = {-1, -1};

// Only async-signal-safe calls here: the event loop does the rest.
void handle(int) {
    const char byte = 1;
    (void)!::write(gPipe[1], &byte, 1);
}

} // namespace

SessionEnd::SessionEnd(std::function<void()> close, QObject* parent)
    : QObject(parent), close_(std::move(close)) {
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the default handlers stay: better than a signal lost
    notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        while (::read(gPipe[0], buffer, sizeof buffer) > 0) {
        }
        if (told_ || !close_)
            return;
        told_ = true;
        close_();
    });
    core::catchSignals({SIGTERM, SIGHUP}, handle);
}

SessionEnd::~SessionEnd() {
    core::releaseSignals({SIGTERM, SIGHUP});
}

} // namespace quelmar::station
