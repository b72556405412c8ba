// The simulator's scenario, as --simulate takes it from the command line:
// any text is refused or gives a scenario within its limits, and the same
// scenario written in its plain form (every option it takes) parses to the
// same.
#include "fuzz/fuzz_input.h"
#include "simulator/scenario.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using namespace quelmar;
using namespace quelmar::fuzz;

namespace {

bool same(const sim::Scenario& a, const sim::Scenario& b) {
    return a.initialMode == b.initialMode && a.fault == b.fault && a.count == b.count &&
           a.faultUnit == b.faultUnit && a.plugAfter == b.plugAfter &&
           a.openRefused == b.openRefused && a.speed == b.speed && a.line == b.line &&
           a.gapMs == b.gapMs && a.faultPercent == b.faultPercent && a.seed == b.seed;
}

// The value of the option `key` in `scenario`; unit 0 (every unit) has none.
std::optional<int> valueOf(const sim::Scenario& scenario, std::string_view key) {
    if (key == "count")
        return scenario.count;
    if (key == "unit")
        return scenario.faultUnit == 0 ? std::nullopt : std::optional<int>(scenario.faultUnit);
    if (key == "speed")
        return scenario.speed;
    if (key == "gap")
        return scenario.gapMs;
    if (key == "faults")
        return scenario.faultPercent;
    if (key == "seed")
        return scenario.seed;
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view option(reinterpret_cast<const char*>(data), size);
    const auto scenario = sim::parseScenario(option);
    if (!scenario)
        return 0;
    const std::string_view name = option.substr(0, option.find(','));
    const auto names = sim::scenarioNames();
    require(std::find(names.begin(), names.end(), name) != names.end(),
            "a scenario parsed under an unknown name");
    require(scenario->count >= 1 && scenario->count <= sim::kMaxSimUnits, "count out of range");
    require(scenario->faultUnit >= 0 && scenario->faultUnit <= scenario->count,
            "unit out of range");
    require(scenario->speed >= 1 && scenario->speed <= sim::kMaxSimSpeed, "speed out of range");

    // Every option the scenario takes, written out, in the order it lists them.
    std::string plain(name);
    for (const std::string_view key : sim::scenarioOptions(name)) {
        if (const auto value = valueOf(*scenario, key))
            plain += "," + std::string(key) + "=" + std::to_string(*value);
    }
    const auto again = sim::parseScenario(plain);
    require(again && same(*scenario, *again), "the plain form parses to another scenario");
    return 0;
}
