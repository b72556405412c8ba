// The simulated controllers behind the same interface as real devices
// (--simulate[=SCENARIO], the tests and the benchmark). Lives on the UI
// thread; its connections may be used from other threads as well (a reader
// thread, or one worker per controller).
//
// One or more controllers, each on its own port ("0-1", "0-2", ...) with its
// own flash and keep block. The calls without a unit number act on the first.
// On a line, a port's controller is taken away once the host has let go of
// it, and a new one takes its place: the calls then reach the one there now.
#pragma once

#include "devicelink/hid_backend.h"
#include "devicelink/mailbox.h"
#include "simulator/controller_model.h"
#include "simulator/list_races.h"
#include "simulator/scenario.h"
#include "simulator/sim_device.h"
#include "simulator/sim_timing.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::sim {

class SimBackend : public devicelink::HidBackend {
    Q_OBJECT
public:
    explicit SimBackend(Scenario scenario = {}, SimTiming timing = {}, QObject* parent = nullptr);
    ~SimBackend() override;

    // The controllers present, in unit order: one device each, whose path
    // changes with every appearance ("sim:normal:1", "sim:loader:2", ...;
    // on a line also with every controller: "sim:normal:1.7@0-3").
    std::vector<devicelink::DeviceInfo> enumerate() override;
    // With race=N a vanished identity may still be listed for a moment
    // (ListRaces), before the identities on the bus now.
    // Only an identity on the bus now can be opened; its connection reports
    // Gone once that identity has vanished, also if it comes back in another
    // mode.
    std::unique_ptr<devicelink::DeviceConnection> open(const devicelink::DeviceInfo& info,
                                                       std::string& error) override;
    // NoAccess for a controller that refuses to be opened, Gone for an
    // identity no longer on the bus.
    devicelink::OpenFailure lastOpenFailure() const override { return lastOpenFailure_; }

    int unitCount() const { return static_cast<int>(units_.size()); }
    // Line: the controllers that have arrived on port index `unit` so far.
    int arrivals(int unit) const { return units_[unit]->arrivals; }
    // The port of unit `unit` (0-based index here and below).
    static std::string portOf(int unit);

    // For tests and the scenario list: plug the controller in the given mode
    // (a new identity, also when it was plugged in already), or pull it out.
    // Each cancels a pending restart. Notices follow after timing.noticeDelay.
    void plug(Mode mode) { plug(0, mode); }
    void unplug() { plug(0, Mode::Absent); }
    void plug(int unit, Mode mode);

    // For tests: whether opening controller `unit` fails as without access
    // rights (the udev rules missing), from the next open on.
    void setOpenRefused(int unit, bool refused) { units_[unit]->openRefused = refused; }

    Mode mode(int unit = 0) const { return units_[unit]->device->identity().mode; }
    const SimTiming& timing() const { return timing_; }

    // What a controller has received, oldest first.
    std::vector<Exchange> exchanges(int unit = 0) const {
        return units_[unit]->device->exchanges();
    }
    void clearExchanges(int unit = 0) { units_[unit]->device->clearExchanges(); }
    // Connections open to a controller's identity on the bus now.
    int openConnections(int unit = 0) const { return units_[unit]->device->openConnections(); }

    // Runs `fn` on a controller's model under the simulator's lock (to look at
    // or change the flash, the fault or the normal-mode vendor ID). Identity
    // changes go through plug() and unplug().
    void withModel(const std::function<void(ControllerModel&)>& fn) { withModel(0, fn); }
    void withModel(int unit, const std::function<void(ControllerModel&)>& fn) {
        units_[unit]->device->withModel(fn);
    }

private:
    struct Unit {
        std::shared_ptr<SimDevice> device;
        std::string port;
        QTimer restartTimer;
        Mode restartMode = Mode::Normal;
        bool openRefused = false; // listed, but opening it fails as without access rights
        // Line only: the operator takes the controller away, then plugs the next.
        QTimer takeAwayTimer;
        QTimer arrivalTimer;
        int arrivals = 0;
        // The identity the last listing showed, and those that vanished since
        // that a racing list may still show until the given time.
        std::optional<devicelink::DeviceInfo> lastListed;
        struct Stale {
            devicelink::DeviceInfo info;
            std::chrono::steady_clock::time_point until;
        };
        std::vector<Stale> stale;
    };

    std::string pathOf(int unit, const SimDevice::Identity& id) const;
    void setDevice(int unit, std::shared_ptr<SimDevice> device);
    // `at`: when the exchange or the release was made. The controller's own
    // delays count from then, not from when this thread got to it.
    using TimePoint = std::chrono::steady_clock::time_point;
    void onRequest(int unit, Request request, std::uint64_t generation, TimePoint at);
    void onReleased(int unit, std::uint64_t generation, TimePoint at);
    // Line: the next controller on the port, and the last one's going.
    void arrive(int unit);
    void takeAway(int unit);
    std::chrono::milliseconds scaledTakeAway() const;
    std::chrono::milliseconds scaledGap() const;
    // The system's notice of a plug change made at `at` (now by default).
    void postNotice(TimePoint at = std::chrono::steady_clock::now());
    // The unit's stale identities this listing shows, and the one on the bus.
    void listUnit(int unit, std::vector<devicelink::DeviceInfo>& listing);

    Scenario scenario_;
    SimTiming timing_;
    ListRaces races_;
    devicelink::OpenFailure lastOpenFailure_ = devicelink::OpenFailure::None;
    // Requests come from whichever thread made the exchange.
    devicelink::Mailbox mailbox_;
    std::vector<std::unique_ptr<Unit>> units_;
};

// `timing` with every delay divided by `speed`.
SimTiming scaled(SimTiming timing, int speed);

} // namespace quelmar::sim
