#include "sequence/service_functions.h"

#include "core/firmware_layout.h"
#include "core/loader_reports.h"
#include "devicelink/hid_device_list.h"
#include "sequence/service_files.h"
#include "sequence/window_host.h"
#include "update/memory_dump.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <span>

namespace quelmar::sequence {

namespace {

using update::cannotCreate;
using update::kStreamWriteError;
using update::readDeviceMemory;
using update::replaceFile;

constexpr std::size_t kVidRecordSize = 4;

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// Only 'A'..'Z' are lowered; any other character stays what it is.
QChar asciiLower(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? QChar(static_cast<char16_t>(u - u'A' + u'a')) : c;
}

// Rewrites the open file `fd` (taken over) whole.
bool rewriteFile(WindowView& view, int fd, std::span<const std::uint8_t> bytes) {
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle) ||
        !file.resize(0)) {
        view.showError(kStreamWriteError);
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        view.showError(kStreamWriteError);
        return false;
    }
    return true;
}

} // namespace

std::int32_t hexToInt(const QString& text) {
    // Wraps modulo 2^32 like the 32-bit sum it stands for; exact up to eight
    // digits, and the VID field holds four.
    std::uint32_t result = 0;
    for (const QChar c : text) {
        const int digit = hexDigit(asciiLower(c));
        if (digit < 0)
            return -1;
        result = result * 16 + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(result);
}

char filterVidKey(char key) {
    constexpr char kBackspace = 8;
    const bool hex =
        (key >= '0' && key <= '9') || (key >= 'a' && key <= 'f') || (key >= 'A' && key <= 'F');
    return (hex || key == kBackspace) ? key : char{0};
}

void ServiceFunctions::dumpMemory() {
    // An update or another dump is waiting on a device: our reports would
    // interleave with its own in OutReport and on the bus.
    if (state_.OperationRunning)
        return;
    const devicelink::DevicePtr device = state_.NormalDev;
    if (!device || device->isGone())
        return;
    OperationGuard guard(state_.OperationRunning);

    ctx_.device = device;
    ctx_.holder = &state_.NormalDev;
    // The dump is a service function: when the device stops answering it
    // ends quietly and leaves any earlier dump file as it was.
    WindowHost host(view_);
    const std::size_t size = readDeviceMemory(ctx_, host, dumpBuf_);
    if (size == 0)
        return;
    if (const QString error = replaceFile(dumpFilePath(), std::span(dumpBuf_).first(size));
        !error.isEmpty()) {
        view_.showError(error);
        return;
    }
    view_.showMessage(QStringLiteral("OK"));
}

void ServiceFunctions::saveVidOverride() {
    const QString text = view_.vidText();
    if (text.size() < 4) {
        view_.showMessage(QStringLiteral("VID error"));
        return;
    }
    state_.VidFilePath = vidFilePath();
    // Only a file that is there already is written; a directory, a link or
    // another user's file does not count: Temp may be shared.
    bool unopenable = false;
    const int fd = openOwnRegularFile(state_.VidFilePath, unopenable);
    if (fd < 0 && !unopenable)
        return;
    state_.NormalVid = hexToInt(text);
    if (fd < 0) {
        view_.showError(cannotCreate(state_.VidFilePath));
        return;
    }
    // Low 16 bits as a 32-bit little-endian number: -1 gives FF FF 00 00.
    const std::array<std::uint8_t, kVidRecordSize> record{
        static_cast<std::uint8_t>(state_.NormalVid & 0xFF),
        static_cast<std::uint8_t>((state_.NormalVid >> 8) & 0xFF), 0x00, 0x00};
    rewriteFile(view_, fd, record);
}

void ServiceFunctions::rescanAll() {
    deviceList_.walkDevices();
}

} // namespace quelmar::sequence
