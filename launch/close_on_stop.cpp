#include "launch/close_on_stop.h"

#include <QCoreApplication>

#include <utility>

namespace quelmar::launch {

namespace {

constexpr int kExitInterrupted = 130;

ForcedEnd forcedEnd(const CloseOnStop::Program& program) {
    ForcedEnd forced;
    forced.byInterrupt = true;
    forced.exitCode = kExitInterrupted;
    forced.idleText =
        program.name +
        QCoreApplication::translate("launch/close_on_stop", ": interrupted.\n").toStdString();
    forced.updatingText = program.name + ": " + program.stoppedAtOnce + '\n';
    return forced;
}

} // namespace

CloseOnStop::CloseOnStop(Program program, QObject* parent)
    : QObject(parent), program_(std::move(program)),
      handover_(forcedEnd(program_), [this](StopSignal signal) { take(signal); }) {}

void CloseOnStop::take(StopSignal signal) {
    if (told_)
        return;
    told_ = true;
    const bool updating = program_.updating();
    StopHandover::setUpdating(updating);
    if (updating && program_.tellGoingOn)
        program_.tellGoingOn(signal);
    program_.closeWhenDone();
}

} // namespace quelmar::launch
