// Where a line's time goes, read from a program's trace: the host's own
// lines and the simulator's SIM lines (simulator/line_record.h) on one
// clock. Each controller's round on its port is cut into its steps, from
// its arrival to the next controller's, and each step is set against what
// the scenario's timing lets it take.
#pragma once

#include "simulator/scenario.h"

#include <QString>

#include <string>
#include <vector>

namespace quelmar::bench {

struct PaceStep {
    std::string name;
    int units = 0;
    double meanMs = 0;
    double idealMs = 0;
};

struct LinePace {
    // The steps of the healthy units' rounds.
    std::vector<PaceStep> healthy;
    // Whole rounds by the fault the controller was given ("none" too).
    std::vector<PaceStep> rounds;
    // Controllers refused: from arrival to the claim given up.
    PaceStep refusedClaim;
    // Every round but each port's first, between two controllers the host
    // attended: the line's pace without the start and the stop.
    int steadyRounds = 0;
    double steadySeconds = 0;
    double steadyIdealSeconds = 0;
};

// What one controller of the line costs its port at best, from its arrival
// to the next one's, at the scenario's speed.
double idealRoundSeconds(const sim::LineUnit& unit, const sim::Scenario& line);

// `paths` in the order they were written (a rotated FILE.1 first).
LinePace linePace(const std::vector<QString>& paths, const sim::Scenario& line);

void printLinePace(const LinePace& pace);

} // namespace quelmar::bench
