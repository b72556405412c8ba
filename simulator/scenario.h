// The simulated controllers' scenarios, as --simulate takes them:
//   NAME[,count=N][,unit=K][,speed=S][,race=N][,gap=MS][,faults=P][,seed=N]
// NAME picks how the controllers start and which fault they have; count=N
// plays N controllers on ports 0-1 .. 0-N, each with its own flash and keep
// block; unit=K gives the fault (no-access included) to controller K only
// (the others behave);
// speed=S runs every simulated delay S times faster (for tests).
// race=N makes the device list race as a real one does (SimRaces), with N
// seeding when and how long.
// "line" is a production line that never ends: once a port's controller has
// been let go and taken away, a new one (its own serial number and keep
// block) is plugged in gap=MS later. faults=P percent of them misbehave (fail
// their verify, drop off mid-write or cannot be opened), picked from seed=N:
// the same seed plays the same controllers, whatever the host's timing.
#pragma once

#include "simulator/controller_model.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::sim {

inline constexpr int kMaxSimUnits = 32;
inline constexpr int kMaxSimSpeed = 100;
inline constexpr int kMaxLineGapMs = 60000;
// A line's defaults: a second to plug the next controller in, and one unit in
// twenty-five with a fault, so a long run shows failures among the successes.
inline constexpr std::chrono::milliseconds kLineGap{1000};
inline constexpr int kLineFaultPercent = 4;
// A line's controller is taken away this long after the host let it go (or
// after it appeared, when it cannot be opened): the operator's glance.
inline constexpr std::chrono::milliseconds kLineTakeAway{500};
// One that nobody opens for this long (longer than any wait of the host's
// for a controller) is taken away too: the host has given up on it.
inline constexpr std::chrono::milliseconds kLineUnattended{15000};

struct Scenario {
    Mode initialMode = Mode::Normal; // "absent", "normal", "loader"
    Fault fault = Fault::None;       // the fault scenarios
    int count = 1;                   // controllers, on ports 0-1 .. 0-count
    int faultUnit = 0;               // 1..count: only that one has the fault; 0: all
    // Absent at start, then controller k (from 1) is plugged in normal mode
    // k times this long after start. Zero: never.
    std::chrono::milliseconds plugAfter{0};
    bool openRefused = false; // listed, but opening it fails as without access rights
    int speed = 1;            // simulated delays divided by this
    bool line = false;        // a new controller on every port after the last one left
    int gapMs = static_cast<int>(kLineGap.count()); // line: from one leaving to the next arriving
    int faultPercent = kLineFaultPercent;           // line: share of controllers with a fault
    int seed = 1;                                   // line: which controllers have which fault
    int raceSeed = 0; // race=N: the list races (see SimRaces), drawn from N; 0: it never does

    // The fault of controller `unit` (1..count).
    Fault faultOf(int unit) const { return hasFault(unit) ? fault : Fault::None; }
    // Whether controller `unit` refuses to be opened.
    bool refusesOpen(int unit) const { return openRefused && hasFault(unit); }
    bool hasFault(int unit) const { return faultUnit == 0 || faultUnit == unit; }
};

// What is wrong with a scenario text, for the front end to say.
struct ScenarioProblem {
    enum class Kind {
        UnknownName,     // `part` is the name
        EmptyOption,     // an empty part: a trailing or doubled comma
        UnknownOption,   // `part` is the option as given
        OutOfRange,      // `part` is the key; the value must be min..max
        Repeated,        // `part` is the key, given twice
        UnitBeyondCount, // unit must be min..max, max being the count
    };
    Kind kind = Kind::UnknownName;
    std::string part;
    int min = 0;
    int max = 0;
};

// One controller of a line: the arrival-th (from 0) on port index `port`
// (from 0). Its number gives its serial number and keep block; no two
// controllers of a run share one.
struct LineUnit {
    int number = 1;
    Fault fault = Fault::None;
    bool refusesOpen = false;
};
LineUnit lineUnit(const Scenario& scenario, int port, int arrival);

// Known names: absent, normal, loader, no-echo, bad-verify, unplug-write,
// silent, stuck, late, no-return, leftover-reply, erased, no-access, line;
// with the options above. nullopt
// for an unknown name or option, or a value out of range.
std::optional<Scenario> parseScenario(std::string_view option);
// The same, saying what is wrong when it returns nullopt.
std::optional<Scenario> parseScenario(std::string_view option, ScenarioProblem& problem);
// The names parseScenario knows, for help texts.
std::vector<std::string_view> scenarioNames();

} // namespace quelmar::sim
