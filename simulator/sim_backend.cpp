#include "simulator/sim_backend.h"

#include "simulator/line_record.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace quelmar::sim {

using devicelink::DeviceConnection;
using devicelink::DeviceInfo;
using devicelink::ReadResult;

namespace {

using Clock = std::chrono::steady_clock;

// What is left of `delay` from `at` on, in whole milliseconds rounded up:
// never less than the controller takes.
std::chrono::milliseconds leftOf(std::chrono::milliseconds delay, Clock::time_point at) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(delay - (Clock::now() - at));
    return std::max(left, std::chrono::milliseconds{0});
}

// One open identity of a controller.
class SimConnection : public DeviceConnection {
public:
    SimConnection(std::shared_ptr<SimDevice> device, std::uint64_t generation)
        : device_(std::move(device)), generation_(generation) {
        device_->connectionOpened(generation_);
    }
    ~SimConnection() override { device_->connectionClosed(generation_); }
    SimConnection(const SimConnection&) = delete;
    SimConnection& operator=(const SimConnection&) = delete;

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
    timing.staleListing /= speed;
    timing.lateNotice /= speed;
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
    // Each controller of a line counts its identities from 1 again: its
    // number keeps its paths apart from the last one's on the port.
    if (scenario_.line)
        path += "." + std::to_string(units_[unit]->arrivals);
    if (unit > 0 || scenario_.line)
        path += "@" + units_[unit]->port;
    return path;
}

SimBackend::SimBackend(Scenario scenario, SimTiming timing, QObject* parent)
    : HidBackend(parent), scenario_(scenario), timing_(timing), races_(scenario.raceSeed, timing) {
    for (int i = 0; i < scenario.count; ++i) {
        auto unit = std::make_unique<Unit>();
        unit->port = portOf(i);
        // A controller keeps its own timing to the millisecond: a coarse
        // timer's slack (a twentieth either way) would be the device's
        // restarts and the operator's hands drifting, not the host's doing.
        for (QTimer* timer : {&unit->restartTimer, &unit->takeAwayTimer, &unit->arrivalTimer}) {
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
        }
        Unit* raw = unit.get();
        connect(&unit->restartTimer, &QTimer::timeout, this, [this, raw] {
            raw->device->appear(raw->restartMode);
            if (scenario_.line) {
                traceLineEvent(raw->port, raw->restartMode == Mode::Loader ? LineEventKind::Loader
                                                                           : LineEventKind::Normal);
                raw->takeAwayTimer.start(kLineUnattended / std::max(1, scenario_.speed));
            }
            postNotice();
        });
        connect(&unit->takeAwayTimer, &QTimer::timeout, this, [this, i] { takeAway(i); });
        connect(&unit->arrivalTimer, &QTimer::timeout, this, [this, i] {
            arrive(i);
            postNotice();
        });
        units_.push_back(std::move(unit));
        if (scenario.line) {
            // Present at start, so the system's first rescan finds it: no notice.
            arrive(i);
            continue;
        }
        setDevice(i, std::make_shared<SimDevice>(scenario.faultOf(i + 1), timing, i + 1));
        units_[i]->openRefused = scenario.refusesOpen(i + 1);
        if (scenario.initialMode != Mode::Absent)
            units_[i]->device->appear(scenario.initialMode);
        else if (scenario.plugAfter.count() > 0)
            QTimer::singleShot(scenario.plugAfter * (i + 1), this,
                               [this, i] { plug(i, Mode::Normal); });
    }
}

void SimBackend::setDevice(int unit, std::shared_ptr<SimDevice> device) {
    Unit& u = *units_[unit];
    if (u.device) {
        u.device->setRequestSink({});
        u.device->setReleaseSink({});
    }
    u.device = std::move(device);
    // Both come from whichever thread made the exchange or closed the
    // connection; they are handled here. Each names its device: one that has
    // left the port since has nothing more to say.
    const SimDevice* which = u.device.get();
    u.device->setRequestSink([this, unit, which](Request request, std::uint64_t generation) {
        mailbox_.post([this, unit, which, request, generation, at = Clock::now()] {
            if (units_[unit]->device.get() == which)
                onRequest(unit, request, generation, at);
        });
    });
    u.device->setReleaseSink([this, unit, which](std::uint64_t generation) {
        mailbox_.post([this, unit, which, generation, at = Clock::now()] {
            if (units_[unit]->device.get() == which)
                onReleased(unit, generation, at);
        });
    });
}

void SimBackend::arrive(int unit) {
    Unit& u = *units_[unit];
    const LineUnit next = lineUnit(scenario_, unit, u.arrivals++);
    setDevice(unit, std::make_shared<SimDevice>(next.fault, timing_, next.number));
    u.openRefused = next.refusesOpen;
    u.device->appear(Mode::Normal);
    traceLineEvent(u.port, LineEventKind::Arrive, next);
    // Nobody will ever hold it: it goes once the operator sees it refused.
    u.takeAwayTimer.start(u.openRefused ? scaledTakeAway()
                                        : kLineUnattended / std::max(1, scenario_.speed));
}

std::chrono::milliseconds SimBackend::scaledTakeAway() const {
    return kLineTakeAway / std::max(1, scenario_.speed);
}

void SimBackend::onReleased(int unit, std::uint64_t generation, TimePoint at) {
    Unit& u = *units_[unit];
    if (scenario_.line && u.device->identity().generation == generation)
        u.takeAwayTimer.start(leftOf(scaledTakeAway(), at));
}

void SimBackend::takeAway(int unit) {
    Unit& u = *units_[unit];
    // Held again, or restarting: not done with yet.
    if (u.device->identity().mode == Mode::Absent || u.device->openConnections() > 0 ||
        u.restartTimer.isActive())
        return;
    u.device->vanish();
    traceLineEvent(u.port, LineEventKind::Away);
    postNotice();
    u.arrivalTimer.start(scaledGap());
}

std::chrono::milliseconds SimBackend::scaledGap() const {
    return std::chrono::milliseconds(scenario_.gapMs) / std::max(1, scenario_.speed);
}

SimBackend::~SimBackend() {
    for (const auto& unit : units_) {
        unit->device->setRequestSink({});
        unit->device->setReleaseSink({});
        unit->device->vanish();
    }
}

std::vector<DeviceInfo> SimBackend::enumerate() {
    std::vector<DeviceInfo> present;
    for (int i = 0; i < unitCount(); ++i)
        listUnit(i, present);
    return present;
}

void SimBackend::listUnit(int unit, std::vector<DeviceInfo>& listing) {
    Unit& u = *units_[unit];
    const SimDevice::Identity id = u.device->identity();
    std::optional<DeviceInfo> now;
    if (id.mode != Mode::Absent)
        now = DeviceInfo{pathOf(unit, id), id.vendorId, id.productId, u.port, id.serial};
    const auto clock = std::chrono::steady_clock::now();
    if (races_.on() && u.lastListed && u.lastListed != now) {
        const auto staleFor = races_.staleFor();
        u.stale.push_back({*u.lastListed, clock + staleFor});
        // The listing catches up unseen; a real backend's settling rescan
        // after each notice sees that, here a notice at the end does.
        QTimer::singleShot(staleFor + std::chrono::milliseconds{1}, this,
                           [this] { emit deviceNotice(); });
    }
    u.lastListed = now;
    std::erase_if(u.stale, [clock](const Unit::Stale& s) { return s.until <= clock; });
    for (const Unit::Stale& s : u.stale) {
        if (races_.listsStale())
            listing.push_back(s.info);
    }
    if (now)
        listing.push_back(*now);
}

std::unique_ptr<DeviceConnection> SimBackend::open(const DeviceInfo& info, std::string& error) {
    for (int i = 0; i < unitCount(); ++i) {
        const SimDevice::Identity id = units_[i]->device->identity();
        if (id.mode == Mode::Absent || info.path != pathOf(i, id))
            continue;
        if (units_[i]->openRefused) {
            error = "Permission denied";
            lastOpenFailure_ = devicelink::OpenFailure::NoAccess;
            return nullptr;
        }
        lastOpenFailure_ = devicelink::OpenFailure::None;
        return std::make_unique<SimConnection>(units_[i]->device, id.generation);
    }
    error = "no such device: " + info.path;
    lastOpenFailure_ = devicelink::OpenFailure::Gone;
    return nullptr;
}

void SimBackend::plug(int unit, Mode mode) {
    Unit& u = *units_[unit];
    u.restartTimer.stop();
    u.takeAwayTimer.stop();
    u.arrivalTimer.stop();
    if (u.device->identity().mode != Mode::Absent) {
        u.device->vanish();
        postNotice();
    }
    if (mode == Mode::Absent)
        return;
    u.device->appear(mode);
    postNotice();
}

void SimBackend::onRequest(int unit, Request request, std::uint64_t generation, TimePoint at) {
    Unit& u = *units_[unit];
    // The model has already dropped off the bus. A plug() or unplug() since
    // then has the last word.
    if (u.device->identity().generation != generation)
        return;
    if (request == Request::Vanish) {
        postNotice(at);
        // Dropped off for good: on a line, the next controller takes its place.
        if (scenario_.line) {
            traceLineEvent(u.port, LineEventKind::Vanish);
            u.arrivalTimer.start(scaledGap());
        }
        return;
    }
    // A racing list may leave the drop to the new identity's notice.
    if (!races_.dropUntold())
        postNotice(at);
    u.restartMode = request == Request::RestartAsLoader ? Mode::Loader : Mode::Normal;
    u.restartTimer.start(leftOf(races_.restartDelay(timing_.restartDelay), at));
}

void SimBackend::postNotice(TimePoint at) {
    const auto first = leftOf(timing_.noticeDelay + races_.lateBy(), at);
    QTimer::singleShot(first, this, [this] { emit deviceNotice(); });
    if (races_.twice())
        QTimer::singleShot(first + races_.lateBy(), this, [this] { emit deviceNotice(); });
}

} // namespace quelmar::sim
