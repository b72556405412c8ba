#include "simulator/sim_backend.h"

#include <mutex>
#include <utility>

namespace quelmar::sim {

using devicelink::DeviceConnection;
using devicelink::DeviceInfo;
using devicelink::ReadResult;

namespace {

// Bus 0 is no real bus, so a simulated port never names a real one.
const std::string kSimPort = "0-1";

std::string pathOf(const SimDevice::Identity& id) {
    const char* mode = id.mode == Mode::Loader ? "loader" : "normal";
    return std::string("sim:") + mode + ":" + std::to_string(id.generation);
}

// One open identity of the controller.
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

SimBackend::SimBackend(Scenario scenario, SimTiming timing, QObject* parent)
    : HidBackend(parent), timing_(timing),
      device_(std::make_shared<SimDevice>(scenario.fault, timing)) {
    restartTimer_.setSingleShot(true);
    connect(&restartTimer_, &QTimer::timeout, this, [this] {
        device_->appear(restartMode_);
        postNotice();
    });
    // Requests come from whichever thread made the exchange; handle them here.
    device_->setRequestSink([this](Request request, std::uint64_t generation) {
        QMetaObject::invokeMethod(
            this, [this, request, generation] { onRequest(request, generation); },
            Qt::QueuedConnection);
    });
    // Present at start, so the system's first rescan finds it: no notice.
    if (scenario.initialMode != Mode::Absent)
        device_->appear(scenario.initialMode);
}

SimBackend::~SimBackend() {
    device_->setRequestSink({});
    device_->vanish();
}

std::vector<DeviceInfo> SimBackend::enumerate() {
    const SimDevice::Identity id = device_->identity();
    if (id.mode == Mode::Absent)
        return {};
    return {DeviceInfo{pathOf(id), id.vendorId, id.productId, kSimPort}};
}

std::unique_ptr<DeviceConnection> SimBackend::open(const DeviceInfo& info, std::string& error) {
    const SimDevice::Identity id = device_->identity();
    if (id.mode == Mode::Absent || info.path != pathOf(id)) {
        error = "no such device: " + info.path;
        return nullptr;
    }
    return std::make_unique<SimConnection>(device_, id.generation);
}

void SimBackend::plug(Mode mode) {
    restartTimer_.stop();
    if (device_->identity().mode != Mode::Absent) {
        device_->vanish();
        postNotice();
    }
    if (mode == Mode::Absent)
        return;
    device_->appear(mode);
    postNotice();
}

void SimBackend::unplug() {
    plug(Mode::Absent);
}

void SimBackend::onRequest(Request request, std::uint64_t generation) {
    // The model has already dropped off the bus. A plug() or unplug() since
    // then has the last word.
    if (device_->identity().generation != generation)
        return;
    postNotice();
    if (request == Request::Vanish)
        return;
    restartMode_ = request == Request::RestartAsLoader ? Mode::Loader : Mode::Normal;
    restartTimer_.start(timing_.restartDelay);
}

void SimBackend::postNotice() {
    QTimer::singleShot(timing_.noticeDelay, this, [this] { emit deviceNotice(); });
}

} // namespace quelmar::sim
