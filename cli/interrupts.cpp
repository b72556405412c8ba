#include "cli/interrupts.h"

#include "cli/exit_codes.h"

#include <QCoreApplication>

namespace quelmar::cli {

namespace {

launch::ForcedEnd forcedEnd() {
    launch::ForcedEnd forced;
    forced.byInterrupt = true;
    forced.byTerminate = true;
    forced.exitCode = kExitInterrupted;
    forced.idleText = QCoreApplication::translate("cli/interrupts", "Interrupted.\n").toStdString();
    forced.updatingText =
        QCoreApplication::translate("cli/interrupts", "Stopped at once: the controller stays in "
                                                      "its loader and will be updated when the "
                                                      "tool runs again.\n")
            .toStdString();
    return forced;
}

} // namespace

Interrupts::Interrupts(std::function<void(Kind)> onFirst, QObject* parent)
    : QObject(parent), onFirst_(std::move(onFirst)),
      handover_(forcedEnd(), [this](launch::StopSignal signal) { take(signal); }) {}

void Interrupts::take(launch::StopSignal signal) {
    // Every signal asks for the same stop; an interrupt or a SIGTERM says
    // more than a hang-up. A hang-up is told once; an interrupt after it
    // still is.
    const Kind kind = signal == launch::StopSignal::HangUp ? Kind::HangUp : Kind::Interrupt;
    const bool told = kind == Kind::Interrupt ? toldInterrupt_ : toldAny_;
    toldAny_ = true;
    toldInterrupt_ = toldInterrupt_ || kind == Kind::Interrupt;
    if (!told && onFirst_)
        onFirst_(kind);
}

void Interrupts::setUpdating(bool updating) {
    launch::StopHandover::setUpdating(updating);
}

void Interrupts::endAtOnce() {
    launch::StopHandover::endAtOnce();
}

} // namespace quelmar::cli
