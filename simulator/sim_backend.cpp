#include "simulator/sim_backend.h"

#include <mutex>
#include <utility>

namespace quelmar::sim {

using devicelink::DeviceConnection;
using devicelink::DeviceInfo;
using devicelink::ReadResult;

namespace {

// One open identity of a controller.
class SimConnection : public DeviceConnection {
public:
    SimConnection(std::shared_ptr<SimDevice> device, std::uint64_t generation)
        : device_(std::move(device)), generation_(generation) {}

    bool write(std::span<const std::uint8_t> report) override {
        std::string error;
        const bool ok = device_->write(generation_, report, error);
        if (!ok)
            setError(error);
        return ok;
    }

    ReadResult read(std::span<std::uint8_t> report, std::chrono::milliseconds timeout) override {
        std::string error;
        const ReadResult result = device_->read(generation_, report, timeout, error);
        if (!error.empty())
            setError(error);
        return result;
    }

    std::string indexedString(std::uint8_t index) override {
        std::string error;
        std::string text = device_->indexedString(generation_, index, error);
        if (!error.empty())
            setError(error);
        return text;
    }

    std::string lastError() const override {
        std::lock_guard lock(errorMutex_);
        return lastError_;
    }

private:
    void setError(std::string error) {
        std::lock_guard lock(errorMutex_);
        lastError_ = std::move(error);
    }

    std::shared_ptr<SimDevice> device_;
    std::uint64_t generation_;
    mutable std::mutex errorMutex_;
    std::string lastError_;
};

} // namespace

SimTiming scaled(SimTiming timing, int speed) {
    if (speed <= 1)
        return timing;
    timing.noticeDelay /= speed;
    timing.restartDelay /= speed;
    timing.readyAfter /= speed;
    timing.readyPeriod /= speed;
    timing.readyPauseAfterOutput /= speed;
    return timing;
}

// Bus 0 is no real bus, so a simulated port never names a real one.
std::string SimBackend::portOf(int unit) {
    return "0-" + std::to_string(unit + 1);
}

// The first controller keeps the paths it always had; the others carry
// their port, so paths stay unique.
std::string SimBackend::pathOf(int unit, const SimDevice::Identity& id) const {
    const char* mode = id.mode == Mode::Loader ? "loader" : "normal";
    std::string path = std::string("sim:") + mode + ":" + std::to_string(id.generation);
    if (unit > 0)
        path += "@" + units_[unit]->port;
    return path;
}

SimBackend::SimBackend(Scenario scenario, SimTiming timing, QObject* parent)
    : HidBackend(parent), timing_(timing) {
    for (int i = 0; i < scenario.count; ++i) {
        auto unit = std::make_unique<Unit>();
        unit->device = std::make_shared<SimDevice>(scenario.faultOf(i + 1), timing, i + 1);
        unit->port = portOf(i);
        unit->openRefused = scenario.refusesOpen(i + 1);
        unit->restartTimer.setSingleShot(true);
        Unit* raw = unit.get();
        connect(&unit->restartTimer, &QTimer::timeout, this, [this, raw] {
            raw->device->appear(raw->restartMode);
            postNotice();
        });
        // Requests come from whichever thread made the exchange; handle them here.
        unit->device->setRequestSink([this, i](Request request, std::uint64_t generation) {
            mailbox_.post([this, i, request, generation] { onRequest(i, request, generation); });
        });
        // Present at start, so the system's first rescan finds it: no notice.
        if (scenario.initialMode != Mode::Absent)
            unit->device->appear(scenario.initialMode);
        else if (scenario.plugAfter.count() > 0)
            QTimer::singleShot(scenario.plugAfter * (i + 1), this,
                               [this, i] { plug(i, Mode::Normal); });
        units_.push_back(std::move(unit));
    }
}

SimBackend::~SimBackend() {
    for (const auto& unit : units_) {
        unit->device->setRequestSink({});
        unit->device->vanish();
    }
}

std::vector<DeviceInfo> SimBackend::enumerate() {
    std::vector<DeviceInfo> present;
    for (int i = 0; i < unitCount(); ++i) {
        const SimDevice::Identity id = units_[i]->device->identity();
        if (id.mode != Mode::Absent)
            present.push_back(
                DeviceInfo{pathOf(i, id), id.vendorId, id.productId, units_[i]->port});
    }
    return present;
}

std::unique_ptr<DeviceConnection> SimBackend::open(const DeviceInfo& info, std::string& error) {
    for (int i = 0; i < unitCount(); ++i) {
        const SimDevice::Identity id = units_[i]->device->identity();
        if (id.mode == Mode::Absent || info.path != pathOf(i, id))
            continue;
        if (units_[i]->openRefused) {
            error = "Permission denied";
            return nullptr;
        }
        return std::make_unique<SimConnection>(units_[i]->device, id.generation);
    }
    error = "no such device: " + info.path;
    return nullptr;
}

void SimBackend::plug(int unit, Mode mode) {
    Unit& u = *units_[unit];
    u.restartTimer.stop();
    if (u.device->identity().mode != Mode::Absent) {
        u.device->vanish();
        postNotice();
    }
    if (mode == Mode::Absent)
        return;
    u.device->appear(mode);
    postNotice();
}

void SimBackend::onRequest(int unit, Request request, std::uint64_t generation) {
    Unit& u = *units_[unit];
    // The model has already dropped off the bus. A plug() or unplug() since
    // then has the last word.
    if (u.device->identity().generation != generation)
        return;
    postNotice();
    if (request == Request::Vanish)
        return;
    u.restartMode = request == Request::RestartAsLoader ? Mode::Loader : Mode::Normal;
    u.restartTimer.start(timing_.restartDelay);
}

void SimBackend::postNotice() {
    QTimer::singleShot(timing_.noticeDelay, this, [this] { emit deviceNotice(); });
}

} // namespace quelmar::sim
