// What an update or a dump needs of whoever runs it: progress, stage text,
// paced waits. The window's sequence implements it with widgets, the gang's
// units on their worker threads, tests with plain fields.
#pragma once

#include "update/phase_result.h"

#include <QString>

namespace quelmar::update {

class OperationHost {
public:
    virtual ~OperationHost() = default;

    virtual void setStage(const QString& text) = 0; // Label4
    // A phase of an update begins; for hosts that show phases by name.
    virtual void phaseStarted(Phase) {}
    // Something the user should know that is no failure (the keep block
    // restored from the journal, or found erased with no entry to restore).
    virtual void notice([[maybe_unused]] const QString& text) {}

    // ProgressBar1. A position outside Min..Max shows as the nearer end.
    virtual void setProgressMax(int max) = 0;
    virtual void setProgressMin(int min) = 0;
    virtual void setProgress(int position) = 0;

    // The interval of the following waits.
    virtual void setTickInterval(int ms) = 0;
    // One interval, while the host goes on with its own work (the window
    // keeps handling messages).
    virtual void waitTick() = 0;
};

} // namespace quelmar::update
