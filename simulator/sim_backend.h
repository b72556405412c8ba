// The simulated controller behind the same interface as real devices
// (--simulate[=SCENARIO], and the tests).
#pragma once

#include "devicelink/hid_backend.h"
#include "simulator/controller_model.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

namespace quelmar::sim {

struct Scenario {
    Mode initialMode = Mode::Normal; // "absent", "normal", "loader"
    Fault fault = Fault::None;       // the fault scenarios
};
// Known names: absent, normal, loader, no-echo, bad-verify, unplug-write,
// silent, stuck. nullopt for any other.
std::optional<Scenario> parseScenario(std::string_view name);

struct SimTiming {
    std::chrono::milliseconds noticeDelay{50};    // from a plug change to the system notice
    std::chrono::milliseconds restartDelay{1000}; // from the restart request to the new identity
    std::chrono::milliseconds readyAfter{300};    // from appearing to the first ready report
    std::chrono::milliseconds readyPeriod{200};   // between ready reports
};

class SimBackend : public devicelink::HidBackend {
    Q_OBJECT
public:
    explicit SimBackend(Scenario scenario = {}, SimTiming timing = {}, QObject* parent = nullptr);
    ~SimBackend() override;

    std::vector<devicelink::DeviceInfo> enumerate() override;
    std::unique_ptr<devicelink::DeviceConnection> open(const devicelink::DeviceInfo& info,
                                                       std::string& error) override;

    // For tests and the scenario list: plug the controller in the given mode,
    // or pull it out. Notices follow after timing.noticeDelay.
    void plug(Mode mode);
    void unplug();

    // Runs `fn` on the model under the simulator's lock.
    template <class Fn> auto withModel(Fn&& fn);
};

} // namespace quelmar::sim
