// What an update or a dump needs of whoever runs it: to hear what happens,
// as facts, and to pace the waits. The window's sequence shows them on its
// widgets, the gang's units pass them on from their worker threads, the
// command-line dump prints its share, tests keep plain fields.
#pragma once

#include "update/notice.h"
#include "update/phase.h"
#include "update/progress.h"

#include <chrono>

namespace quelmar::update {

class OperationHost {
public:
    virtual ~OperationHost() = default;

    // A phase begins.
    virtual void phaseStarted(Phase phase) = 0;
    // A step of the phase under way is done.
    virtual void progressed(const Progress& progress) = 0;
    // Something the user should know that is no failure.
    virtual void notice(const Notice& notice) = 0;

    // The interval of the following waits.
    virtual void setTickInterval(std::chrono::milliseconds interval) = 0;
    // One interval, while the host goes on with its own work (the window
    // keeps handling messages).
    virtual void waitTick() = 0;
};

} // namespace quelmar::update
