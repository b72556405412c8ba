#include "update/service_functions.h"

#include "devicelink/hid_controller.h"
#include "update/firmware_layout.h"
#include "update/loader_reports.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <span>

namespace quelmar {

namespace {

const QString kDumpFileName = QStringLiteral("11.bin");
// Index of the last byte of the dump, the walk's last offset as in the verify.
constexpr std::int32_t kDumpLast = PROG_END - PROG_START - 1;

// The vendor-ID file sits directly in the Temp directory: no separator is
// added or removed, so a Temp ending in one gives two in a row.
#ifdef Q_OS_WIN
const QString kVidFileName = QStringLiteral("\\V31419.tmp");
#else
const QString kVidFileName = QStringLiteral("/V31419.tmp");
#endif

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

QString cannotCreate(const QString& name) {
    return QStringLiteral("Cannot create file %1.").arg(name);
}

const QString kStreamWriteError = QStringLiteral("Stream write error.");

// The whole of `bytes` as the new content of `name`: written beside it and
// put in place only when complete, so a failed write never leaves a
// truncated file where a good one stood.
bool replaceFile(Controls& controls, const QString& name, std::span<const std::uint8_t> bytes) {
    QSaveFile file(name);
    // Unbuffered, so a disk that takes only part of the bytes shows in the
    // write's count: a buffered flush at commit lets a short write pass.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        controls.showError(cannotCreate(name));
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        file.cancelWriting();
        controls.showError(kStreamWriteError);
        return false;
    }
    if (!file.commit()) {
        controls.showError(file.error() == QFileDevice::OpenError ? cannotCreate(name)
                                                                  : kStreamWriteError);
        return false;
    }
    return true;
}

// Rewrites a file that exists already; a missing file is never created.
bool rewriteExistingFile(Controls& controls, const QString& name,
                         std::span<const std::uint8_t> bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly |
                   QIODevice::Unbuffered)) {
        controls.showError(cannotCreate(name));
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        controls.showError(kStreamWriteError);
        return false;
    }
    return true;
}

} // namespace

std::int32_t HexToInt(const QString& text) {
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

char Edit2KeyPress(char key) {
    constexpr char kBackspace = 8;
    const bool hex =
        (key >= '0' && key <= '9') || (key >= 'a' && key <= 'f') || (key >= 'A' && key <= 'F');
    return (hex || key == kBackspace) ? key : char{0};
}

void ServiceFunctions::Button2Click() {
    // An update or another dump is waiting on a device: our reports would
    // interleave with its own in OutReport and on the bus.
    if (state_.OperationRunning)
        return;
    const devicelink::DevicePtr device = state_.NormalDev;
    if (!device || device->IsGone())
        return;
    OperationGuard guard(state_.OperationRunning);

    controls_.setProgress(PROG_START);
    state_.XferAddr = PROG_START;
    state_.XferLast = kDumpLast;
    std::size_t fill = 0;

    while (state_.XferAddr < static_cast<std::int32_t>(PROG_END)) {
        buildRead(state_.OutReport, static_cast<std::uint16_t>(state_.XferAddr));
        // A report that does not go out means the device is gone or broken;
        // the device layer traces why. The dump is a service function: it
        // stops quietly and leaves any earlier dump file as it was.
        if (!device->WriteReport(state_.OutReport))
            return;
        controls_.WaitTick();
        // Inside the wait an unplug or the window's close may have released
        // the device; a released device is never touched again.
        if (state_.Closing || state_.NormalDev != device || device->IsGone())
            return;
        // A short report must not leave the previous reply's bytes behind.
        state_.InReport.fill(0);
        if (device->ReadReport(state_.InReport).status != devicelink::ReadStatus::Data)
            return;
        const auto reply = replyData(state_.InReport);
        std::copy(reply.begin(), reply.end(), state_.DumpBuf.begin() + fill);
        fill += reply.size();
        state_.XferAddr += BLOCK_SIZE;
        controls_.setProgress(state_.XferAddr);
    }

    // Every byte read, the one at 0x3DFF included.
    const auto dumpSize = static_cast<std::size_t>(state_.XferLast) + 1;
    if (!replaceFile(controls_, kDumpFileName, std::span(state_.DumpBuf).first(dumpSize)))
        return;
    controls_.showMessage(QStringLiteral("OK"));
}

void ServiceFunctions::bSaveClick() {
    const QString text = controls_.vidText();
    if (text.size() < 4) {
        controls_.showMessage(QStringLiteral("VID error"));
        return;
    }
    state_.VidFilePath = qEnvironmentVariable("Temp") + kVidFileName;
    // Only a file that is there already is written; a directory does not count.
    if (!QFileInfo(state_.VidFilePath).isFile())
        return;
    state_.NormalVid = HexToInt(text);
    // Low 16 bits as a 32-bit little-endian number: -1 gives FF FF 00 00.
    const std::array<std::uint8_t, kVidRecordSize> record{
        static_cast<std::uint8_t>(state_.NormalVid & 0xFF),
        static_cast<std::uint8_t>((state_.NormalVid >> 8) & 0xFF), 0x00, 0x00};
    rewriteExistingFile(controls_, state_.VidFilePath, record);
}

void ServiceFunctions::btSaveVIDClick() {
    hidCtl_.WalkDevices();
}

} // namespace quelmar
