/*
 * Turns an optional scenario text into a backend: hidapi without a text, simulated with one, null
 * when it does not parse.
 */
#include "simulator/backend_choice.h"

#include "devicelink/hidapi_backend.h"
#include "simulator/sim_backend.h"

namespace quelmar::sim {

std::unique_ptr<devicelink::HidBackend> makeBackend(const std::optional<std::string>& scenario) {
    if (!scenario)
        return devicelink::makeHidapiBackend();
    std::optional<Scenario> known = parseScenario(*scenario);
    if (!known)
        return nullptr;
    // The late plug time is scaled here: speed=10 turns 2000 ms into 200.
    known->plugAfter /= known->speed;
    return std::make_unique<SimBackend>(*known, scaled(SimTiming{}, known->speed));
}

} // namespace quelmar::sim
