#include "simulator/scenario.h"

#include <array>

namespace quelmar::sim {

namespace {

struct NamedScenario {
    std::string_view name;
    Scenario scenario;
};

constexpr std::array kScenarios{
    NamedScenario{"absent", {Mode::Absent, Fault::None}},
    NamedScenario{"normal", {Mode::Normal, Fault::None}},
    NamedScenario{"loader", {Mode::Loader, Fault::None}},
    NamedScenario{"no-echo", {Mode::Normal, Fault::NoEcho}},
    NamedScenario{"bad-verify", {Mode::Normal, Fault::BadVerify}},
    NamedScenario{"unplug-write", {Mode::Normal, Fault::UnplugWrite}},
    NamedScenario{"silent", {Mode::Normal, Fault::Silent}},
    NamedScenario{"stuck", {Mode::Normal, Fault::Stuck}},
};

} // namespace

std::optional<Scenario> parseScenario(std::string_view name) {
    for (const auto& known : kScenarios) {
        if (known.name == name)
            return known.scenario;
    }
    return std::nullopt;
}

std::vector<std::string_view> scenarioNames() {
    std::vector<std::string_view> names;
    for (const auto& known : kScenarios)
        names.push_back(known.name);
    return names;
}

} // namespace quelmar::sim
