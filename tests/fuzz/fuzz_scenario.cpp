// The simulator's scenario, as --simulate takes it from the command line:
// any text is refused or gives a scenario within its limits, and the same
// scenario written in its plain form parses to the same.
#include "fuzz/fuzz_input.h"
#include "simulator/scenario.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

using namespace quelmar;
using namespace quelmar::fuzz;

namespace {

bool same(const sim::Scenario& a, const sim::Scenario& b) {
    return a.initialMode == b.initialMode && a.fault == b.fault && a.count == b.count &&
           a.faultUnit == b.faultUnit && a.plugAfter == b.plugAfter &&
           a.openRefused == b.openRefused && a.speed == b.speed;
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

    std::string plain = std::string(name) + ",count=" + std::to_string(scenario->count) +
                        ",speed=" + std::to_string(scenario->speed);
    if (scenario->faultUnit != 0)
        plain += ",unit=" + std::to_string(scenario->faultUnit);
    const auto again = sim::parseScenario(plain);
    require(again && same(*scenario, *again), "the plain form parses to another scenario");
    return 0;
}
