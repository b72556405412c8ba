/*
 * Turns an optional scenario text into a backend: no text selects hidapi, a text that parses the
 * simulator, any other null.
 */
#include "launch/backend_choice.h"

#include "devicelink/hidapi_backend.h"
#include "simulator/scenario.h"
#include "simulator/sim_backend.h"

namespace quelmar::launch {

std::unique_ptr<devicelink::HidBackend> makeBackend(const std::optional<std::string>& scenario) {
    if (!scenario)
        return devicelink::makeHidapiBackend();
    std::optional<sim::Scenario> known = sim::parseScenario(*scenario);
    if (!known)
        return nullptr;
    // plugAfter is part of the scenario, not of SimTiming, so the speed is applied to it
    // separately.
    known->plugAfter /= known->speed;
    return std::make_unique<sim::SimBackend>(*known, sim::scaled(sim::SimTiming{}, known->speed));
}

} // namespace quelmar::launch
