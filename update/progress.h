// How far an update has come. The engine counts steps within a phase; the
// share of the whole weighs each phase by how long it is planned to take,
// so that a bar moves evenly through the erase, the write and the verify.
#pragma once

#include "update/phase.h"

#include <chrono>

namespace quelmar::update {

struct Progress {
    Phase phase = Phase::KeepBlock;
    int done = 0;  // steps of the phase done: blocks written, read or verified, erase waits
    int total = 1; // steps of the phase in all
};

// The paced time of a whole update when the echo comes at once: keep
// block, WRITE, one wait per data and per verify block at the tick, and the
// erase waits.
std::chrono::milliseconds plannedUpdateTime();

// The share of a whole update done at `progress`, from 0 to 1. Phases that
// take no planned time (echo, reset, a dump) weigh nothing.
double updateFraction(const Progress& progress);

// A share as whole percent done, rounded down: 100 only once all is done.
int percentOf(double fraction);

// Seconds as a count shows them, to the nearest whole one.
int wholeSeconds(double seconds);

} // namespace quelmar::update
