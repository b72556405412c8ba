// The controller model behind a lock, shared by the simulator backend and the
// connections it opened, with the blocking read that the reader thread uses.
// A connection may outlive the backend; it then only reports Gone.
#pragma once

#include "devicelink/hid_backend.h"
#include "simulator/controller_model.h"
#include "simulator/ready_schedule.h"
#include "simulator/sim_timing.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quelmar::sim {

// One thing the host did to the controller, as the controller saw it.
struct Exchange {
    enum class Kind { Output, String };
    Kind kind = Kind::Output;
    std::uint16_t vendorId = 0;      // identity the exchange reached
    std::vector<std::uint8_t> bytes; // Output: the report, report ID first
    std::uint8_t index = 0;          // String: the requested index
};

class SimDevice {
public:
    // Told about a Request, and the generation that made it, with the lock
    // held: it must only post, never call back.
    using RequestSink = std::function<void(Request, std::uint64_t generation)>;
    // Told, with the lock held, when the last connection to the identity on
    // the bus now has closed: the host has let go of the controller.
    using ReleaseSink = std::function<void(std::uint64_t generation)>;

    // Controller `unit` (from 1) with its own flash and keep block.
    SimDevice(Fault fault, const SimTiming& timing, int unit = 1);

    struct Identity {
        Mode mode = Mode::Absent;
        std::uint64_t generation = 0; // grows with every appear() and vanish()
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
        std::string serial; // empty but in normal mode
    };
    Identity identity() const;

    // Puts the controller on the bus in `mode` as a new identity.
    void appear(Mode mode);
    // Takes it off the bus; connections of the old identity see Gone.
    void vanish();
    void setRequestSink(RequestSink sink);
    void setReleaseSink(ReleaseSink sink);

    // A connection to identity `generation` opened or closed.
    void connectionOpened(std::uint64_t generation);
    void connectionClosed(std::uint64_t generation);
    // Open connections to the identity on the bus now.
    int openConnections() const;

    // Connection side: `generation` is the identity the connection was opened
    // for. Failures leave their reason in `error`.
    bool write(std::uint64_t generation, std::span<const std::uint8_t> report, std::string& error);
    devicelink::ReadResult read(std::uint64_t generation, std::span<std::uint8_t> report,
                                std::chrono::milliseconds timeout, std::string& error);
    std::string indexedString(std::uint64_t generation, std::uint8_t index, std::string& error);

    std::vector<Exchange> exchanges() const;
    void clearExchanges();
    // Runs `fn` on the model under the lock.
    void withModel(const std::function<void(ControllerModel&)>& fn);

private:
    bool isCurrent(std::uint64_t generation) const;
    void afterExchange(Request request);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    ControllerModel model_;
    ReadySchedule ready_;
    std::uint64_t generation_ = 0;
    RequestSink sink_;
    ReleaseSink releaseSink_;
    int openConnections_ = 0; // to the current generation
    std::vector<Exchange> exchanges_;
    std::chrono::milliseconds echoDelay_;
    // When a held WRITE echo is due.
    std::optional<ReadySchedule::Clock::time_point> echoDue_;
};

} // namespace quelmar::sim
