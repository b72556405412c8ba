#include "devicelink/hid_device.h"

#include "core/timing.h"
#include "devicelink/hid_device_list.h"
#include "devicelink/input_reader.h"
#include "devicelink/trace.h"

#include <QMetaObject>
#include <QtGlobal>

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

HidDevice::HidDevice(HidDeviceList* owner, DeviceInfo info)
    : owner_(owner), info_(std::move(info)) {}

HidDevice::~HidDevice() {
    stopReader();
}

bool HidDevice::isClaimed() const {
    return claimed_ && !isGone();
}

std::shared_ptr<DeviceConnection> HidDevice::usableConnection(std::string& why) const {
    if (released_) {
        why = "device released";
        return nullptr;
    }
    if (!pluggedIn_) {
        why = "device unplugged";
        return nullptr;
    }
    std::shared_ptr<DeviceConnection> connection;
    {
        std::lock_guard lock(connectionMutex_);
        connection = connection_;
    }
    if (!claimed_ || !connection)
        why = "device not claimed";
    return claimed_ ? connection : nullptr;
}

void HidDevice::setConnection(std::shared_ptr<DeviceConnection> connection) {
    // The old one closes here, or when a transfer still running on it ends.
    std::shared_ptr<DeviceConnection> old;
    std::lock_guard lock(connectionMutex_);
    old = std::exchange(connection_, std::move(connection));
}

void HidDevice::traceIn(std::span<const std::uint8_t> report, InputKind kind) const {
    if (!trace::enabled())
        return;
    std::array<std::uint8_t, kTraceReportLen> padded{};
    const std::size_t size = std::min(report.size(), padded.size());
    std::copy_n(report.begin(), size, padded.begin());
    const auto shown =
        report.size() > padded.size() ? report : std::span<const std::uint8_t>(padded);
    // Replies a caller reads are the exchange itself and are never folded.
    if (kind == InputKind::Delivered)
        trace::delivered(info_, shown);
    else
        trace::in(info_, shown);
}

void HidDevice::traceFail(const std::string& reason) const {
    trace::fail(info_, reason);
}

bool HidDevice::onUiThread() const {
    return std::this_thread::get_id() == uiThread_;
}

bool HidDevice::transferAllowedHere(std::string& why) const {
    // Checked before reader_ is looked at: off the UI thread it may be
    // changing under us, unless no handler was ever set.
    if (onUiThread() || !hadHandler_)
        return true;
    why = "device with a data handler used off the UI thread";
    return false;
}

void HidDevice::setDataHandler(DataHandler handler) {
    // A handler's reader shares its queue with the UI thread's transfers;
    // one set elsewhere would race with both.
    if (!onUiThread())
        qFatal("HidDevice::setDataHandler off the UI thread");
    hadHandler_ = hadHandler_ || static_cast<bool>(handler);
    handler_ = std::move(handler);
    if (!handler_ || reader_ || !isClaimed() || !owner_)
        return;

    // The hand-over holds a weak reference: a report queued for a device that
    // is released or destroyed meanwhile finds nothing and is dropped.
    std::weak_ptr<HidDevice> weakSelf = weak_from_this();
    HidDeviceList* context = owner_;
    std::string why;
    reader_ = std::make_unique<InputReader>(
        usableConnection(why),
        [weakSelf, context](std::uint64_t ticket, InputReader::Report report) {
            // The device list outlives its devices' readers: it releases
            // every device, joining its reader, before it goes.
            context->mailbox().post([weakSelf, ticket, report = std::move(report)] {
                if (const DevicePtr self = weakSelf.lock())
                    self->deliverReport(ticket, report);
            });
        },
        // A stream that pauses gets its folded count written without waiting
        // for the next report.
        [info = info_] { trace::deliveryIdle(info); });
}

void HidDevice::deliverReport(std::uint64_t ticket, const std::vector<std::uint8_t>& report) {
    if (!isClaimed() || !reader_)
        return;
    InputReader* reader = reader_.get();
    traceIn(report, InputKind::Delivered);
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
    std::string reason;
    const auto connection = usableConnection(reason);
    if (!connection || !transferAllowedHere(reason)) {
        traceFail("write refused: " + reason);
        return false;
    }
    // Reports kept before this write already went to the data handler; a
    // synchronous read after it wants the answer to it.
    if (reader_)
        reader_->clearQueue();
    if (!connection->write(report)) {
        connectionLost_ = true;
        traceFail("write failed: " + connection->lastError());
        return false;
    }
    trace::out(info_, report);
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
    std::string reason;
    const auto connection = usableConnection(reason);
    if (!connection || !transferAllowedHere(reason)) {
        traceFail("read refused: " + reason);
        return {isGone() ? ReadStatus::Gone : ReadStatus::Failed, 0};
    }
    const ReadResult result =
        reader_ ? reader_->takeReport(report, timeout) : connection->read(report, timeout);
    switch (result.status) {
    case ReadStatus::Data:
        traceIn(report.first(result.size), InputKind::Read);
        break;
    case ReadStatus::TimedOut:
        if (timeoutFails)
            traceFail("read timed out after " + std::to_string(timeout.count()) + " ms");
        break;
    case ReadStatus::Failed:
        traceFail("read failed: " + connection->lastError());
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
    std::string reason;
    const auto connection = usableConnection(reason);
    if (!connection) {
        traceFail("string " + std::to_string(index) + " refused: " + reason);
        return {};
    }
    std::string text = connection->indexedString(index);
    if (text.size() > kMaxStringLen)
        text.resize(kMaxStringLen);
    trace::str(info_, index, text);
    if (text.empty()) {
        if (const std::string error = connection->lastError(); !error.empty())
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
    // A worker's transfer may be under way: only the UI thread, which
    // decides that a device is let go, may end its connection.
    if (!onUiThread())
        qFatal("HidDevice::release off the UI thread");
    // The list may hold the last reference; replacing it must not end us.
    const DevicePtr keepAlive = weak_from_this().lock();
    released_ = true;
    claimed_ = false;
    stopReader();
    setConnection(nullptr);
    trace::release(info_);
    HidDeviceList* owner = std::exchange(owner_, nullptr);
    if (pluggedIn_ && owner)
        owner->replaceReleased(*this);
}

void HidDevice::markUnplugged() {
    pluggedIn_ = false;
    owner_ = nullptr;
    stopReader();
    setConnection(nullptr);
    // No RELEASE line follows an unplug; the folded count must not wait for one.
    if (claimed_)
        trace::endDeliveries(info_);
}

void HidDevice::detach() {
    release();
    owner_ = nullptr;
    pluggedIn_ = false;
}

} // namespace quelmar::devicelink
