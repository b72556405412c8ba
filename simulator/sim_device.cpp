/*
 * Runs one controller model under a mutex for the several threads that use it. Each appear() or
 * vanish() raises the generation, and an exchange carries the generation its connection was opened
 * for, so one meant for an earlier identity ends as gone. write() and indexedString() log the
 * exchange, pass it to the model and hand a resulting request to the sink. read() sleeps on a
 * condition variable that these calls signal, until there is input or its time is up.
 */
#include "simulator/sim_device.h"

#include "core/firmware_layout.h"

#include <algorithm>

namespace quelmar::sim {

using devicelink::ReadResult;
using devicelink::ReadStatus;
using Clock = ReadySchedule::Clock;

namespace {
constexpr const char* kGone = "device is no longer connected";
}

SimDevice::SimDevice(Fault fault, const SimTiming& timing, int unit)
    : model_(unit), ready_(timing.readyAfter, timing.readyPeriod, timing.readyPauseAfterOutput),
      echoDelay_(timing.echoDelay) {
    model_.setFault(fault);
    if (fault == Fault::Erased)
        std::fill(model_.flash().begin() + kProgStart, model_.flash().begin() + kProgEnd, 0xFF);
    model_.setEchoHeld(echoDelay_.count() > 0);
    // Generation 0 is never on the bus: nothing can be exchanged until the first appear() makes it
    // 1.
    model_.setMode(Mode::Absent);
}

SimDevice::Identity SimDevice::identity() const {
    std::lock_guard lock(mutex_);
    return {model_.mode(), generation_, model_.vendorId(), model_.productId(),
            model_.mode() == Mode::Normal ? model_.serial() : std::string{}};
}

void SimDevice::appear(Mode mode) {
    std::lock_guard lock(mutex_);
    ++generation_;
    openConnections_ = 0;
    model_.setMode(mode);
    ready_.start(Clock::now());
    // Wakes a read() that is still waiting on the old identity, so it reports Gone now and not at
    // its deadline.
    changed_.notify_all();
}

void SimDevice::vanish() {
    std::lock_guard lock(mutex_);
    ++generation_;
    openConnections_ = 0;
    model_.setMode(Mode::Absent);
    changed_.notify_all();
}

// Calls to a sink are made under this same lock, so once this returns the old sink is not running
// and will not be called again.
void SimDevice::setRequestSink(RequestSink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void SimDevice::setReleaseSink(ReleaseSink sink) {
    std::lock_guard lock(mutex_);
    releaseSink_ = std::move(sink);
}

void SimDevice::connectionOpened(std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    if (generation == generation_)
        ++openConnections_;
}

void SimDevice::connectionClosed(std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    // A late close from an earlier identity must not count against the present one, whose count
    // began again at 0.
    if (generation != generation_ || openConnections_ == 0)
        return;
    // A controller that dropped off for a restart is not let go: it is gone.
    if (--openConnections_ == 0 && model_.mode() != Mode::Absent && releaseSink_)
        releaseSink_(generation);
}

int SimDevice::openConnections() const {
    std::lock_guard lock(mutex_);
    return openConnections_;
}

// Call with the lock held. The generation alone is not enough: a model that drops off by itself
// while handling a request becomes Absent without a new generation.
bool SimDevice::isCurrent(std::uint64_t generation) const {
    return generation == generation_ && model_.mode() != Mode::Absent;
}

void SimDevice::afterExchange(Request request) {
    if (request != Request::None && sink_)
        sink_(request, generation_);
    changed_.notify_all();
}

bool SimDevice::write(std::uint64_t generation, std::span<const std::uint8_t> report,
                      std::string& error) {
    std::lock_guard lock(mutex_);
    if (!isCurrent(generation)) {
        error = kGone;
        return false;
    }
    // Logged before the model handles the report, which may change the identity that the entry
    // names.
    exchanges_.push_back({Exchange::Kind::Output, model_.vendorId(),
                          std::vector<std::uint8_t>(report.begin(), report.end()), 0});
    if (model_.sendsReadyReports())
        ready_.holdAfterOutput(Clock::now());
    const Request request = model_.handleOutput(report);
    // Further writes do not move an echo that is already due: with a delay of 40 ms, writes at 0
    // and 10 ms leave it due at 40.
    if (model_.hasHeldEcho() && !echoDue_)
        echoDue_ = Clock::now() + echoDelay_;
    afterExchange(request);
    return true;
}

ReadResult SimDevice::read(std::uint64_t generation, std::span<std::uint8_t> report,
                           std::chrono::milliseconds timeout, std::string& error) {
    const auto deliver = [&report](const SimReport& input) {
        const std::size_t size = std::min(report.size(), input.size());
        std::copy_n(input.begin(), size, report.begin());
        return ReadResult{ReadStatus::Data, size};
    };
    // Fixed once, so waking early does not lengthen the timeout.
    const auto deadline = Clock::now() + timeout;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!isCurrent(generation)) {
            error = kGone;
            return {ReadStatus::Gone, 0};
        }
        const auto now = Clock::now();
        // A due time whose echo is no longer held is cleared too; left set, it would keep write()
        // from timing the next one.
        if (echoDue_ && (now >= *echoDue_ || !model_.hasHeldEcho())) {
            model_.releaseEcho();
            echoDue_.reset();
        }
        if (auto input = model_.takeInput())
            return deliver(*input);
        const bool ready = model_.sendsReadyReports();
        if (ready && ready_.takeIfDue(now))
            return deliver(model_.readyReport());
        // Checked after the sources of input, so a timeout of 0 still returns what is ready.
        if (now >= deadline)
            return {ReadStatus::TimedOut, 0};
        // Sleeps until the earliest event: with the deadline in 1000 ms, a ready report in 200 and
        // an echo in 40, it wakes after 40.
        auto wakeAt = ready ? std::min(deadline, ready_.nextDue()) : deadline;
        if (echoDue_)
            wakeAt = std::min(wakeAt, *echoDue_);
        changed_.wait_until(lock, wakeAt);
    }
}

std::string SimDevice::indexedString(std::uint64_t generation, std::uint8_t index,
                                     std::string& error) {
    std::lock_guard lock(mutex_);
    if (!isCurrent(generation)) {
        error = kGone;
        return {};
    }
    exchanges_.push_back({Exchange::Kind::String, model_.vendorId(), {}, index});
    Request request = Request::None;
    std::string text = model_.indexedString(index, request);
    afterExchange(request);
    if (text.empty())
        error = "no string at index " + std::to_string(index);
    return text;
}

std::vector<Exchange> SimDevice::exchanges() const {
    std::lock_guard lock(mutex_);
    return exchanges_;
}

void SimDevice::clearExchanges() {
    std::lock_guard lock(mutex_);
    exchanges_.clear();
}

// `fn` must not call back into this object: the mutex is not recursive. Readers are woken since
// `fn` may have changed what they wait for.
void SimDevice::withModel(const std::function<void(ControllerModel&)>& fn) {
    std::lock_guard lock(mutex_);
    fn(model_);
    changed_.notify_all();
}

} // namespace quelmar::sim
