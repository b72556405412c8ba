// The window's side of an update or a dump: the engine's phases and
// progress as Label4's captions and ProgressBar1's positions, its waits as
// the window's ticks, which keep handling messages.
#pragma once

#include "sequence/window_view.h"
#include "update/operation_host.h"

#include <QString>

namespace quelmar::sequence {

class WindowHost : public update::OperationHost {
public:
    explicit WindowHost(WindowView& view) : view_(view) {}

    void phaseStarted(update::Phase phase) override;
    void progressed(const update::Progress& progress) override;
    // The window tells of a restored keep block once the verify has passed
    // (the Updater does); nothing else is shown on it.
    void notice(const update::Notice&) override {}
    void setTickInterval(std::chrono::milliseconds interval) override;
    void waitTick() override { view_.waitTick(); }

private:
    WindowView& view_;
};

} // namespace quelmar::sequence
