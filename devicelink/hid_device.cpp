#include "devicelink/hid_device.h"

#include "core/timing.h"
#include "devicelink/hid_controller.h"
#include "devicelink/input_reader.h"
#include "devicelink/trace.h"

#include <QMetaObject>

#include <algorithm>
#include <array>
#include <utility>

namespace quelmar::devicelink {

namespace {

// Trace lines show whole reports; a short read is padded with zeros.
constexpr std::size_t kTraceReportLen = 65;
// The longest string the HID class driver hands out.
constexpr std::size_t kMaxStringLen = 254;

} // namespace

HidDevice::HidDevice(HidController* owner, DeviceInfo info)
    : owner_(owner), info_(std::move(info)) {}

HidDevice::~HidDevice() {
    stopReader();
}

bool HidDevice::isClaimed() const {
    return claimed_ && !isGone();
}

std::string HidDevice::unusableReason() const {
    if (released_)
        return "device released";
    if (!pluggedIn_)
        return "device unplugged";
    if (!claimed_ || !connection_)
        return "device not claimed";
    return {};
}

void HidDevice::traceIn(std::span<const std::uint8_t> report) const {
    if (!trace::enabled())
        return;
    std::array<std::uint8_t, kTraceReportLen> padded{};
    const std::size_t size = std::min(report.size(), padded.size());
    std::copy_n(report.begin(), size, padded.begin());
    trace::in(info_.vendorId, info_.productId,
              report.size() > padded.size() ? report : std::span<const std::uint8_t>(padded));
}

void HidDevice::traceFail(const std::string& reason) const {
    trace::fail(info_.vendorId, info_.productId, reason);
}

void HidDevice::setDataHandler(DataHandler handler) {
    handler_ = std::move(handler);
    if (!handler_ || reader_ || !isClaimed() || !owner_)
        return;

    // The hand-over holds a weak reference: a report queued for a device that
    // is released or destroyed meanwhile finds nothing and is dropped.
    std::weak_ptr<HidDevice> weakSelf = weak_from_this();
    HidController* context = owner_;
    reader_ = std::make_unique<InputReader>(
        connection_, [weakSelf, context](std::uint64_t ticket, InputReader::Report report) {
            QMetaObject::invokeMethod(
                context,
                [weakSelf, ticket, report = std::move(report)] {
                    if (const DevicePtr self = weakSelf.lock())
                        self->deliverReport(ticket, report);
                },
                Qt::QueuedConnection);
        });
}

void HidDevice::deliverReport(std::uint64_t ticket, const std::vector<std::uint8_t>& report) {
    if (!isClaimed() || !reader_)
        return;
    InputReader* reader = reader_.get();
    traceIn(report);
    if (!report.empty() && handler_) {
        // Copies: the handler may release this device or assign a new handler.
        const DevicePtr keepAlive = shared_from_this();
        const DataHandler handler = handler_;
        handler(*this, report.front(), std::span<const std::uint8_t>(report).subspan(1));
    }
    if (reader_.get() == reader)
        reader->handOverDone(ticket);
}

bool HidDevice::writeReport(std::span<const std::uint8_t> report) {
    if (const std::string reason = unusableReason(); !reason.empty()) {
        traceFail("write refused: " + reason);
        return false;
    }
    // Reports kept before this write already went to the data handler; a
    // synchronous read after it wants the answer to it.
    if (reader_)
        reader_->clearQueue();
    if (!connection_->write(report)) {
        connectionLost_ = true;
        traceFail("write failed: " + connection_->lastError());
        return false;
    }
    trace::out(info_.vendorId, info_.productId, report);
    return true;
}

ReadResult HidDevice::readReport(std::span<std::uint8_t> report) {
    return timedRead(report, timing::kReadTimeout, true);
}

ReadResult HidDevice::pollReport(std::span<std::uint8_t> report,
                                 std::chrono::milliseconds timeout) {
    return timedRead(report, timeout, false);
}

ReadResult HidDevice::timedRead(std::span<std::uint8_t> report, std::chrono::milliseconds timeout,
                                bool timeoutFails) {
    if (const std::string reason = unusableReason(); !reason.empty()) {
        traceFail("read refused: " + reason);
        return {isGone() ? ReadStatus::Gone : ReadStatus::Failed, 0};
    }
    const ReadResult result =
        reader_ ? reader_->takeReport(report, timeout) : connection_->read(report, timeout);
    switch (result.status) {
    case ReadStatus::Data:
        traceIn(report.first(result.size));
        break;
    case ReadStatus::TimedOut:
        if (timeoutFails)
            traceFail("read timed out after " + std::to_string(timeout.count()) + " ms");
        break;
    case ReadStatus::Failed:
        traceFail("read failed: " + connection_->lastError());
        break;
    case ReadStatus::Gone:
        connectionLost_ = true;
        traceFail("read failed: device gone");
        break;
    }
    return result;
}

std::string HidDevice::indexedString(std::uint8_t index) {
    if (index == 0)
        return {};
    if (const std::string reason = unusableReason(); !reason.empty()) {
        traceFail("string " + std::to_string(index) + " refused: " + reason);
        return {};
    }
    std::string text = connection_->indexedString(index);
    if (text.size() > kMaxStringLen)
        text.resize(kMaxStringLen);
    trace::str(info_.vendorId, info_.productId, index, text);
    if (text.empty()) {
        if (const std::string error = connection_->lastError(); !error.empty())
            traceFail("string " + std::to_string(index) + " failed: " + error);
    }
    return text;
}

void HidDevice::stopReader() {
    if (reader_) {
        reader_->stop();
        reader_.reset();
    }
}

void HidDevice::release() {
    if (released_ || !claimed_)
        return;
    // The list may hold the last reference; replacing it must not end us.
    const DevicePtr keepAlive = weak_from_this().lock();
    released_ = true;
    claimed_ = false;
    stopReader();
    connection_.reset();
    trace::release(info_.vendorId, info_.productId);
    HidController* owner = std::exchange(owner_, nullptr);
    if (pluggedIn_ && owner)
        owner->replaceReleased(*this);
}

void HidDevice::markUnplugged() {
    pluggedIn_ = false;
    owner_ = nullptr;
    stopReader();
    connection_.reset();
}

void HidDevice::detach() {
    release();
    owner_ = nullptr;
    pluggedIn_ = false;
}

} // namespace quelmar::devicelink
