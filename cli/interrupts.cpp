/*
 * Turns SIGINT, SIGTERM and SIGHUP into a callback on the event loop. The handler writes one byte
 * to a pipe, and a socket notifier reads it outside signal context, where ordinary code may run. A
 * second interrupt, or any signal once gAtOnce is set, ends the process inside the handler.
 */
#include "cli/interrupts.h"

#include "cli/exit_codes.h"
#include "core/stop_signals.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quelmar::cli {

namespace {

int gPipe[2] = {-1, -1};
// Counts interrupts only, so a hang-up followed by one Ctrl-C does not force an immediate end.
volatile std::sig_atomic_t gCount = 0;
std::atomic<bool> gUpdating = false;
std::atomic<bool> gAtOnce = false;

constexpr char kInterrupted[] = "Interrupted.\n";
constexpr char kStoppedInUpdate[] =
    "Stopped at once: the controller stays in its loader and will be updated when the tool "
    "runs again.\n";

// Goes on after a partial write and gives up on an error.
void writeAll(int fd, const char* text, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n <= 0)
            return;
        text += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Only async-signal-safe calls here.
void handle(int signal) {
    const bool hangUp = signal == SIGHUP;
    if (!hangUp)
        gCount = gCount + 1;
    // _exit() runs no destructors or exit handlers, which would not be signal-safe here.
    if (gAtOnce.load() || gCount >= 2) {
        if (gUpdating.load())
            writeAll(STDERR_FILENO, kStoppedInUpdate, sizeof kStoppedInUpdate - 1);
        else
            writeAll(STDERR_FILENO, kInterrupted, sizeof kInterrupted - 1);
        ::_exit(kExitInterrupted);
    }
    // The pipe does not block: if it is full, this byte is dropped, but others are waiting to wake
    // the notifier.
    const char byte = hangUp ? 'h' : 'i';
    (void)!::write(gPipe[1], &byte, 1);
}

} // namespace

Interrupts::Interrupts(std::function<void(Kind)> onFirst, QObject* parent)
    : QObject(parent), onFirst_(std::move(onFirst)) {
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        gAtOnce = true; // no way to hand it over: end at once
    else {
        notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
            // Every signal asks for the same stop; an interrupt among them
            // says more than a hang-up.
            char buffer[16];
            Kind kind = Kind::HangUp;
            ssize_t n = 0;
            while ((n = ::read(gPipe[0], buffer, sizeof buffer)) > 0) {
                if (std::memchr(buffer, 'i', static_cast<std::size_t>(n)))
                    kind = Kind::Interrupt;
            }
            // A hang-up is told once; an interrupt after it still is.
            const bool told = kind == Kind::Interrupt ? toldInterrupt_ : toldAny_;
            toldAny_ = true;
            toldInterrupt_ = toldInterrupt_ || kind == Kind::Interrupt;
            if (!told && onFirst_)
                onFirst_(kind);
        });
    }
    // Comes last, so that the handler finds either a working pipe or gAtOnce set.
    core::catchSignals({SIGINT, SIGTERM, SIGHUP}, handle);
}

Interrupts::~Interrupts() {
    core::releaseSignals({SIGINT, SIGTERM, SIGHUP});
}

void Interrupts::setUpdating(bool updating) {
    gUpdating = updating;
}

void Interrupts::endAtOnce() {
    gAtOnce = true;
}

} // namespace quelmar::cli
