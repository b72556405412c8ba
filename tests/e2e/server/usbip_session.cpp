#include "usbip_session.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <utility>

namespace quelmar::e2e {

namespace {

// Standard and HID class requests, as (bmRequestType, bRequest).
constexpr std::uint8_t kGetStatus = 0x00, kClearFeature = 0x01, kSetFeature = 0x03;
constexpr std::uint8_t kGetDescriptor = 0x06, kGetConfiguration = 0x08;
constexpr std::uint8_t kSetConfiguration = 0x09, kSetInterface = 0x0B;
// 0x09 and 0x0B are also standard codes above, so a code means something only together with its
// request type.
constexpr std::uint8_t kHidSetReport = 0x09, kHidSetIdle = 0x0A, kHidSetProtocol = 0x0B;
constexpr std::uint8_t kToDevice = 0x00, kToInterface = 0x01, kToEndpoint = 0x02;
constexpr std::uint8_t kFromDevice = 0x80, kFromInterface = 0x81, kFromEndpoint = 0x82;
constexpr std::uint8_t kClassToInterface = 0x21;

constexpr std::uint8_t kDescDevice = 1, kDescConfiguration = 2, kDescString = 3;
constexpr std::uint8_t kDescHid = 0x21, kDescReport = 0x22;
// The configuration and interface descriptors, 9 bytes each, come first.
constexpr std::size_t kHidDescriptorOffset = 18; // inside the configuration descriptor
constexpr std::size_t kHidDescriptorSize = 9;

// A host may ask for less than the whole, often just the first bytes to learn the length; a short
// answer is normal, and nothing is padded.
Bytes truncated(Bytes bytes, std::size_t limit) {
    if (bytes.size() > limit)
        bytes.resize(limit);
    return bytes;
}

} // namespace

UsbipSession::UsbipSession(int fd, sim::ControllerModel& model, sim::ReadySchedule& ready,
                           TrafficLog& log)
    : fd_(fd), model_(model), ready_(ready), log_(log) {}

// Reading clears the request, so the caller acts on it once.
sim::Request UsbipSession::takeRequest() {
    return std::exchange(request_, sim::Request::None);
}

// None must not wipe out a request still waiting to be taken; a newer real request replaces it.
void UsbipSession::noteRequest(sim::Request request) {
    if (request != sim::Request::None)
        request_ = request;
}

// False means the connection is of no more use: the stream ended, failed or carried an unknown
// command. The caller then unplugs.
bool UsbipSession::serviceOne(Clock::time_point now) {
    WireHeader header;
    if (!readFully(header.data(), header.size()))
        return false;
    const IncomingPdu pdu = decodeHeader(header);
    switch (pdu.command) {
    case Command::Submit: {
        Bytes payload;
        // Output data follows its header in the stream and must be read before anything else, or
        // the next header would start in the middle of it. The check for a positive length also
        // keeps a negative one out of the cast.
        if (pdu.submit.direction != kDirectionIn && pdu.submit.bufferLength > 0) {
            payload.resize(static_cast<std::size_t>(pdu.submit.bufferLength));
            if (!readFully(payload.data(), payload.size()))
                return false;
        }
        handleSubmit(pdu.submit, payload, now);
        return true;
    }
    case Command::Unlink:
        // The first number is the unlink message's own, which the answer carries; the second names
        // the transfer to cancel.
        unlink(pdu.submit.seqnum, pdu.unlinkSeqnum);
        return true;
    default:
        return false; // not something a host sends
    }
}

void UsbipSession::handleSubmit(const SubmitRequest& request, const Bytes& payload,
                                Clock::time_point now) {
    switch (request.endpoint) {
    case 0:
        sendRetSubmit(request, controlTransfer(request, payload));
        return;
    case kEndpointIn:
        // Queued first and then flushed, so a report already waiting goes out at once, to the
        // oldest request.
        heldInputRequests_.push_back(request);
        flushInput(now);
        return;
    case kEndpointOut:
        takeOutput(payload, now);
        // A controller that dropped off the bus does not complete the transfer.
        if (request_ != sim::Request::Vanish)
            sendRetSubmit(request, Reply{kStatusOk, {}, static_cast<std::int32_t>(payload.size())});
        return;
    default:
        sendRetSubmit(request, Reply{kStatusStall, {}, 0});
    }
}

void UsbipSession::takeOutput(const Bytes& payload, Clock::time_point now) {
    // No report IDs: only the payload travels; the host's report starts with ID 0.
    sim::SimReport report{};
    // A 64-byte payload fills bytes 1 to 64 and leaves the ID at 0. A shorter one leaves zeros
    // behind it, and a longer one is cut.
    std::copy_n(payload.begin(), std::min(payload.size(), report.size() - 1), report.begin() + 1);
    log_.output(report);
    // Ready reports are put off before the model takes the command, so that its answer comes
    // first.
    ready_.holdAfterOutput(now);
    noteRequest(model_.handleOutput(report));
}

UsbipSession::Reply UsbipSession::controlTransfer(const SubmitRequest& request,
                                                  const Bytes& payload) {
    const auto& s = request.setup;
    const std::uint8_t type = s[0];
    const std::uint8_t code = s[1];
    // Setup fields are low byte first. For string 2, bytes 02 03 give 0x0302: type 3 in the high
    // byte, index 2 in the low one.
    const std::uint16_t value = static_cast<std::uint16_t>(s[2] | s[3] << 8);
    const std::uint16_t length = static_cast<std::uint16_t>(s[6] | s[7] << 8);
    const Reply done{kStatusOk, {}, 0};

    if ((type == kFromDevice || type == kFromInterface) && code == kGetDescriptor)
        return getDescriptor(static_cast<std::uint8_t>(value >> 8),
                             static_cast<std::uint8_t>(value & 0xFF), length);
    if ((type == kFromDevice || type == kFromInterface || type == kFromEndpoint) &&
        code == kGetStatus)
        return Reply{kStatusOk, truncated({0, 0}, length), 0};
    // The value is fixed at 1, the number in the configuration descriptor, whatever the host has
    // set.
    if (type == kFromDevice && code == kGetConfiguration)
        return Reply{kStatusOk, truncated({1}, length), 0};
    // These are acknowledged without effect, as the session keeps no state for them.
    if ((type == kToDevice &&
         (code == kSetConfiguration || code == kSetFeature || code == kClearFeature)) ||
        (type == kToInterface && code == kSetInterface) ||
        (type == kToEndpoint && code == kClearFeature))
        return done;
    if (type == kClassToInterface && (code == kHidSetIdle || code == kHidSetProtocol))
        return done;
    // The same report by way of endpoint 0: it goes through takeOutput, so it is logged and
    // handled like one from the OUT endpoint.
    if (type == kClassToInterface && code == kHidSetReport) {
        takeOutput(payload, Clock::now());
        return Reply{kStatusOk, {}, static_cast<std::int32_t>(payload.size())};
    }
    return Reply{kStatusStall, {}, 0};
}

UsbipSession::Reply UsbipSession::getDescriptor(std::uint8_t type, std::uint8_t index,
                                                std::uint16_t length) {
    Identity identity{model_.vendorId(), model_.productId(), false, false, false};
    sim::Request ignored;
    identity.hasManufacturer = !model_.indexedString(1, ignored).empty();
    identity.hasProduct = !model_.indexedString(2, ignored).empty();
    identity.hasSerial = !model_.indexedString(sim::kSerialStringIndex, ignored).empty();

    switch (type) {
    case kDescDevice:
        return Reply{kStatusOk, truncated(deviceDescriptor(identity), length), 0};
    case kDescConfiguration:
        return Reply{kStatusOk, truncated(configurationDescriptor(), length), 0};
    case kDescHid: {
        const Bytes config = configurationDescriptor();
        Bytes hid(config.begin() + kHidDescriptorOffset,
                  config.begin() + kHidDescriptorOffset + kHidDescriptorSize);
        return Reply{kStatusOk, truncated(hid, length), 0};
    }
    case kDescReport:
        return Reply{kStatusOk, truncated(hidReportDescriptor(), length), 0};
    case kDescString: {
        if (index == 0)
            return Reply{kStatusOk, truncated(languageTable(), length), 0};
        sim::Request request = sim::Request::None;
        const std::string text = model_.indexedString(index, request);
        log_.string(index, text);
        noteRequest(request);
        if (text.empty())
            return Reply{kStatusStall, {}, 0};
        return Reply{kStatusOk, truncated(stringDescriptor(text), length), 0};
    }
    default:
        // The device qualifier among them: a full-speed-only device has none.
        return Reply{kStatusStall, {}, 0};
    }
}

void UsbipSession::flushInput(Clock::time_point now) {
    // Checked before a report is taken, so none is lost when no request is there to carry it.
    while (!heldInputRequests_.empty()) {
        // Queued answers go first; a ready report is considered only when there is none.
        std::optional<sim::SimReport> report = model_.takeInput();
        if (!report && model_.sendsReadyReports() && ready_.takeIfDue(now))
            report = model_.readyReport();
        if (!report)
            return;
        const SubmitRequest request = heldInputRequests_.front();
        heldInputRequests_.pop_front();
        const std::size_t room = static_cast<std::size_t>(std::max(request.bufferLength, 0));
        // Leaves out the ID byte and sends no more than the host has room for: with room for 8,
        // bytes 1 to 8 go out and the rest is dropped.
        Bytes data(report->begin() + 1, report->begin() + 1 + std::min<std::size_t>(64, room));
        sendRetSubmit(request, Reply{kStatusOk, data, 0});
    }
}

void UsbipSession::unlink(std::uint32_t seqnum, std::uint32_t target) {
    const auto held = std::find_if(heldInputRequests_.begin(), heldInputRequests_.end(),
                                   [target](const SubmitRequest& r) { return r.seqnum == target; });
    // A request answered already needs no cancelling: the kernel keeps our answer.
    std::int32_t status = kStatusOk;
    // Once removed, the request gets no answer of its own, and the next report goes to the request
    // behind it.
    if (held != heldInputRequests_.end()) {
        heldInputRequests_.erase(held);
        status = kStatusUnlinked;
    }
    const WireHeader header = encodeRetUnlink(seqnum, status);
    writeFully(Bytes(header.begin(), header.end()));
}

void UsbipSession::sendRetSubmit(const SubmitRequest& request, const Reply& reply) {
    const bool in = request.direction == kDirectionIn;
    // For input the length counts the data that follows the header; for output it is the number of
    // bytes taken, 64 for a full report, and no data follows.
    const std::int32_t actual = in ? static_cast<std::int32_t>(reply.data.size()) : reply.outLength;
    const WireHeader header = encodeRetSubmit(request, reply.status, actual);
    Bytes message(header.begin(), header.end());
    if (in)
        message.insert(message.end(), reply.data.begin(), reply.data.end());
    writeFully(message);
}

// One read may return only part of a message, so this loops until all of it is there. An end of
// stream midway counts as failure.
bool UsbipSession::readFully(std::uint8_t* into, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::read(fd_, into, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

void UsbipSession::writeFully(const Bytes& bytes) {
    const std::uint8_t* from = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd_, from, left);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return; // the kernel hung up; the next read notices
        from += put;
        left -= static_cast<std::size_t>(put);
    }
}

} // namespace quelmar::e2e
