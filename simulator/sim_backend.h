// The simulated controller behind the same interface as real devices
// (--simulate[=SCENARIO], the tests and the benchmark). Lives on the UI
// thread; its connections may be used from one reader thread as well.
#pragma once

#include "devicelink/hid_backend.h"
#include "simulator/controller_model.h"
#include "simulator/scenario.h"
#include "simulator/sim_device.h"
#include "simulator/sim_timing.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace quelmar::sim {

class SimBackend : public devicelink::HidBackend {
    Q_OBJECT
public:
    explicit SimBackend(Scenario scenario = {}, SimTiming timing = {}, QObject* parent = nullptr);
    ~SimBackend() override;

    // The controller, when present: one device whose path changes with every
    // appearance ("sim:normal:1", "sim:loader:2", ...).
    std::vector<devicelink::DeviceInfo> enumerate() override;
    // Only the identity listed now can be opened; its connection reports Gone
    // once that identity has vanished, also if it comes back in another mode.
    std::unique_ptr<devicelink::DeviceConnection> open(const devicelink::DeviceInfo& info,
                                                       std::string& error) override;

    // For tests and the scenario list: plug the controller in the given mode
    // (a new identity, also when it was plugged in already), or pull it out.
    // Each cancels a pending restart. Notices follow after timing.noticeDelay.
    void plug(Mode mode);
    void unplug();

    Mode mode() const { return device_->identity().mode; }
    const SimTiming& timing() const { return timing_; }

    // What the controller has received, oldest first.
    std::vector<Exchange> exchanges() const { return device_->exchanges(); }
    void clearExchanges() { device_->clearExchanges(); }

    // Runs `fn` on the model under the simulator's lock (to look at or change
    // the flash, the fault or the normal-mode vendor ID). Identity changes go
    // through plug() and unplug().
    void withModel(const std::function<void(ControllerModel&)>& fn) { device_->withModel(fn); }

private:
    void onRequest(Request request, std::uint64_t generation);
    void postNotice();

    SimTiming timing_;
    std::shared_ptr<SimDevice> device_;
    QTimer restartTimer_;
    Mode restartMode_ = Mode::Normal;
};

} // namespace quelmar::sim
