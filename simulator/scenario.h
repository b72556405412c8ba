// The simulated controller's scenarios, by the names --simulate takes.
#pragma once

#include "simulator/controller_model.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quelmar::sim {

struct Scenario {
    Mode initialMode = Mode::Normal; // "absent", "normal", "loader"
    Fault fault = Fault::None;       // the fault scenarios
};

// Known names: absent, normal, loader, no-echo, bad-verify, unplug-write,
// silent, stuck. nullopt for any other.
std::optional<Scenario> parseScenario(std::string_view name);
// The names parseScenario knows, for help texts.
std::vector<std::string_view> scenarioNames();

} // namespace quelmar::sim
