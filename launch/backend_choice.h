// The HID backend a program runs on: the machine's devices or the simulated
// controllers. Programs choose here and name no backend type themselves.
#pragma once

#include "devicelink/hid_backend.h"

#include <memory>
#include <optional>
#include <string>

namespace quelmar::launch {

// The simulator playing `scenario` (what parseScenario takes), or the
// machine's devices when there is none. Null for an unknown scenario name.
std::unique_ptr<devicelink::HidBackend> makeBackend(const std::optional<std::string>& scenario);

} // namespace quelmar::launch
