// One attachment of the emulated controller to vhci-hcd: answers the URBs the
// kernel submits over the connection, from the shared controller model.
// Interrupt-IN requests are held until there is an input report for them.
#pragma once

#include "traffic_log.h"
#include "usb_descriptors.h"
#include "usbip_wire.h"

#include "simulator/controller_model.h"
#include "simulator/ready_schedule.h"

#include <chrono>
#include <deque>
#include <span>

namespace quelmar::e2e {

using Clock = std::chrono::steady_clock;

class UsbipSession {
public:
    // `fd` is our end of the connection; the session does not own it.
    UsbipSession(int fd, sim::ControllerModel& model, sim::ReadySchedule& ready, TrafficLog& log);

    // Reads and answers one PDU. False when the connection is closed or broken.
    bool serviceOne(Clock::time_point now);
    // Completes held interrupt-IN requests for which there is data now.
    void flushInput(Clock::time_point now);

    // What the model asked for during the last exchange; None afterwards.
    sim::Request takeRequest();

private:
    struct Reply {
        std::int32_t status = kStatusOk;
        Bytes data; // IN data, or nothing
        std::int32_t outLength = 0;
    };

    void handleSubmit(const SubmitRequest& request, const Bytes& payload, Clock::time_point now);
    Reply controlTransfer(const SubmitRequest& request, const Bytes& payload);
    Reply getDescriptor(std::uint8_t type, std::uint8_t index, std::uint16_t length);
    void takeOutput(const Bytes& payload, Clock::time_point now);
    void sendRetSubmit(const SubmitRequest& request, const Reply& reply);
    void unlink(std::uint32_t seqnum, std::uint32_t target);
    void noteRequest(sim::Request request);
    bool readFully(std::uint8_t* into, std::size_t size);
    void writeFully(const Bytes& bytes);

    int fd_;
    sim::ControllerModel& model_;
    sim::ReadySchedule& ready_;
    TrafficLog& log_;
    std::deque<SubmitRequest> heldInputRequests_;
    sim::Request request_ = sim::Request::None;
};

} // namespace quelmar::e2e
