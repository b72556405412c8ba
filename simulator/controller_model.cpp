/*
 * Plays the device's side of the exchange: an output report enters through handleOutput, changes
 * the flash or the write state, and may leave replies queued for takeInput. A WRITE command opens
 * a run of data reports that takeOutput passes to handleData until the announced length is
 * reached; any other report must carry the magic to count as a command. Leaving the bus goes
 * through dropOffBus and setMode, which empty the queue and end a running WRITE but keep the
 * flash. The model stays absent until its host calls setMode again.
 */
#include "simulator/controller_model.h"

#include "core/firmware_layout.h"
#include "quelmar_config.h"

#include <algorithm>
#include <cstdio>

namespace quelmar::sim {

namespace {

constexpr std::array<std::uint8_t, 3> kMagic{0x33, 0xCC, 0x55};
constexpr std::uint8_t kCmdErase = 1;
constexpr std::uint8_t kCmdWrite = 2;
constexpr std::uint8_t kCmdRead = 3;
constexpr std::uint8_t kCmdReset = 4;
// Payload byte 1 of a ready report; byte 0 is a status byte of our choice.
constexpr std::uint8_t kReadyCode = 3;
constexpr std::uint8_t kReadyStatus = 0x01;
// Byte 4 of the reports the no-echo fault sends instead of the echo.
constexpr std::uint8_t kBusyCode = 0x0E;

// Big-endian: bytes 0x12, 0x34 give 0x1234.
std::size_t word(const SimReport& r, std::size_t at) {
    return static_cast<std::size_t>(r[at]) << 8 | r[at + 1];
}

// Starts at byte 1 because byte 0 is the report ID.
bool hasMagic(const SimReport& r) {
    return std::equal(kMagic.begin(), kMagic.end(), r.begin() + 1);
}

// Deterministic bytes that look like machine code rather than erased flash.
void fillCodeLike(Flash& flash, std::size_t from, std::size_t to, std::uint32_t seed) {
    std::uint32_t x = seed;
    for (std::size_t i = from; i < to; ++i) {
        x = x * 1103515245u + 12345u;
        flash[i] = static_cast<std::uint8_t>(x >> 16);
    }
}

} // namespace

// Unit 3 gets 317429 + 2, printed with eight digits as QD115-SN-00317431.
std::string serialNumber(int unit) {
    constexpr long kFirstSerial = 317429;
    char serial[32];
    std::snprintf(serial, sizeof serial, "QD115-SN-%08ld", kFirstSerial + (unit - 1));
    return serial;
}

Flash factoryFlash(int unit) {
    Flash flash{};
    fillCodeLike(flash, 0, kProgStart, 0x10AD);        // the loader itself
    fillCodeLike(flash, kProgStart, kProgEnd, 0xF205); // firmware 2.05
    fillCodeLike(flash, kProgEnd, kFlashSize, 0xC0F1); // loader settings
    // Device-unique block: a serial number, then per-unit calibration values.
    const std::string serial = serialNumber(unit);
    std::copy(serial.begin(), serial.end(), flash.begin() + kKeepBlock);
    // Neighbouring units differ by 13 in each of these bytes. The sum is cut to one byte, so the
    // pattern comes round again after 256 units; the serial number still tells them apart.
    for (std::size_t i = serial.size(); i < kBlockSize; ++i)
        flash[kKeepBlock + i] = static_cast<std::uint8_t>(0x11 + 7 * i + 13 * (unit - 1));
    // Set after the fills, which would otherwise overwrite the version bytes.
    flash[kVersionOffset] = kFactoryMajor;
    flash[kVersionOffset + 1] = kFactoryMinor;
    return flash;
}

ControllerModel::ControllerModel(int unit)
    : normalVid_(static_cast<std::uint16_t>(config::kDefaultNormalVid)),
      serial_(serialNumber(unit)), flash_(factoryFlash(unit)) {}

// The flash, the fault, a pending drop-off and the leftover-reply flag survive a mode change; a
// held echo does not.
void ControllerModel::setMode(Mode mode) {
    mode_ = mode;
    input_.clear();
    writing_ = false;
    heldEcho_.reset();
    loaderOutputs_ = 0;
}

void ControllerModel::setDropOff(int atOutput, bool comesBack) {
    dropAtOutput_ = atOutput;
    dropComesBack_ = comesBack;
}

void ControllerModel::releaseEcho() {
    if (heldEcho_)
        queueInput(*heldEcho_);
    heldEcho_.reset();
}

// Follows the current mode, so the same controller shows a different identity after each restart.
std::uint16_t ControllerModel::vendorId() const {
    switch (mode_) {
    case Mode::Normal:
        return normalVid_;
    case Mode::Loader:
        return config::kLoaderVid;
    case Mode::Absent:
        break;
    }
    return 0;
}

std::uint16_t ControllerModel::productId() const {
    switch (mode_) {
    case Mode::Normal:
        return kNormalProductId;
    case Mode::Loader:
        return kLoaderProductId;
    case Mode::Absent:
        break;
    }
    return 0;
}

// Reports sent to an absent controller are ignored and not counted.
Request ControllerModel::handleOutput(std::span<const std::uint8_t> bytes) {
    if (mode_ == Mode::Absent)
        return Request::None;
    SimReport report{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), report.size()), report.begin());

    // The count is raised before the comparison, so it is at least 1 here and a dropAtOutput_ of 0
    // never matches.
    if (mode_ == Mode::Loader && ++loaderOutputs_ == dropAtOutput_) {
        // Cleared first so that a loader coming back does not drop off again at the same count.
        // The report still takes effect on the flash, but any reply it queued is lost with the
        // queue.
        dropAtOutput_ = 0;
        (void)takeOutput(report);
        return dropOffBus(dropComesBack_ ? Request::RestartAsLoader : Request::Vanish);
    }
    return takeOutput(report);
}

Request ControllerModel::takeOutput(const SimReport& report) {
    // The data reports after a WRITE carry no magic: whatever comes next is data.
    if (mode_ == Mode::Loader && writing_) {
        handleData(report);
        // Data reports carry 64 bytes each, so the drop comes after 6400 bytes; a shorter WRITE
        // never reaches it.
        if (fault_ == Fault::UnplugWrite && dataReports_ == kDataReportsBeforeVanish)
            return dropOffBus(Request::Vanish);
        return Request::None;
    }
    if (!hasMagic(report))
        return Request::None;
    return handleCommand(report);
}

Request ControllerModel::handleCommand(const SimReport& report) {
    const std::uint8_t command = report[4];
    if (command == kCmdRead) {
        if (mode_ == Mode::Loader && fault_ == Fault::Silent)
            return Request::None;
        // Sent once in the model's lifetime, since no mode change resets the flag.
        if (mode_ == Mode::Loader && fault_ == Fault::LeftoverReply && !leftoverSent_) {
            leftoverSent_ = true;
            // The subtraction may wrap below zero. That is harmless, because queueRead reduces the
            // address modulo the flash size, a power of two.
            queueRead(word(report, 5) - kBlockSize);
        }
        queueRead(word(report, 5));
        return Request::None;
    }
    // The normal-mode firmware answers READ only.
    if (mode_ != Mode::Loader)
        return Request::None;

    switch (command) {
    case kCmdErase: {
        // Bytes 5 and 6 are the high bytes of the first and last address; the
        // loader never erases itself.
        const std::size_t first = std::max<std::size_t>(std::size_t{report[5]} << 8, kProgStart);
        // Byte 6 names the last page, which is included: 0x2F gives an end of 0x3000 before
        // clamping to the programmable range.
        const std::size_t end =
            std::min<std::size_t>((std::size_t{report[6]} << 8) + 0x100, kProgEnd);
        if (first < end)
            std::fill(flash_.begin() + first, flash_.begin() + end, 0xFF);
        return Request::None;
    }
    case kCmdWrite: {
        // Set even when the echo is held back or replaced, so the next report is taken as data
        // whether or not the host has seen an echo.
        writing_ = true;
        writeAddr_ = word(report, 5);
        // The length field holds the byte count minus one. Address 0x1000 with 0x00FF ends at
        // 0x1100, exclusive: 256 bytes, or four data reports.
        writeEnd_ = writeAddr_ + word(report, 7) + 1;
        dataReports_ = 0;
        if (fault_ == Fault::NoEcho) {
            for (int i = 0; i < kNoEchoReports; ++i) {
                SimReport busy{0x00, kMagic[0], kMagic[1], kMagic[2], kBusyCode};
                // Numbers the busy reports 0 to 99; byte 4 is what sets them apart from an echo.
                busy[5] = static_cast<std::uint8_t>(i);
                queueInput(busy);
            }
        } else {
            SimReport echo{};
            // The report ID, magic, command, address and length go back unchanged; the rest stays
            // zero.
            std::copy_n(report.begin(), 9, echo.begin());
            if (echoHeld_)
                heldEcho_ = echo;
            else
                queueInput(echo);
        }
        return Request::None;
    }
    case kCmdReset:
        return dropOffBus(fault_ == Fault::NoReturn ? Request::Vanish : Request::RestartAsNormal);
    default:
        return Request::None;
    }
}

// Starts at byte 1 to skip the report ID. Bytes of the last report beyond the announced length are
// ignored.
void ControllerModel::handleData(const SimReport& report) {
    ++dataReports_;
    for (std::size_t i = 1; i < kReportLen && writeAddr_ < writeEnd_; ++i, ++writeAddr_) {
        // Flash programming can only clear bits; the loader never writes itself.
        if (writeAddr_ >= kProgStart && writeAddr_ < kProgEnd)
            flash_[writeAddr_] &= report[i];
    }
    if (writeAddr_ >= writeEnd_)
        writing_ = false;
}

void ControllerModel::queueRead(std::size_t address) {
    SimReport reply{};
    for (std::size_t i = 0; i < kBlockSize; ++i) {
        // A read running past the end of the flash continues at address 0.
        const std::size_t at = (address + i) % kFlashSize;
        reply[1 + i] = flash_[at];
        if (fault_ == Fault::BadVerify && at == kWeakCell)
            reply[1 + i] ^= 0x01;
    }
    queueInput(reply);
}

void ControllerModel::queueInput(const SimReport& report) {
    // Reports are added one at a time, so testing for equality is enough to hold the limit.
    if (input_.size() == kInputQueueLimit)
        input_.pop_front();
    input_.push_back(report);
}

// Discards queued replies too: the host cannot read anything the controller sent just before it
// left.
Request ControllerModel::dropOffBus(Request why) {
    setMode(Mode::Absent);
    return why;
}

// Always sets `request`, so a value from an earlier call cannot linger. Outside normal mode every
// index gives an empty string.
std::string ControllerModel::indexedString(std::uint8_t index, Request& request) {
    request = Request::None;
    if (mode_ != Mode::Normal)
        return {};
    switch (index) {
    case 1:
        return "QUELMAR";
    case 2:
        return "QUELMAR D115";
    case kSerialStringIndex:
        return serial_;
    case kVersionStringIndex:
        return versionText();
    case kEnterLoaderStringIndex:
        // A stuck controller gives the same "ISP" answer, so the text alone does not show whether
        // the restart will happen. Otherwise the mode is already Absent when this returns.
        if (fault_ != Fault::Stuck)
            request = dropOffBus(Request::RestartAsLoader);
        return "ISP";
    default:
        return {};
    }
}

std::optional<SimReport> ControllerModel::takeInput() {
    if (input_.empty())
        return std::nullopt;
    SimReport next = input_.front();
    input_.pop_front();
    return next;
}

SimReport ControllerModel::readyReport() const {
    SimReport report{};
    report[1] = kReadyStatus;
    report[2] = kReadyCode;
    return report;
}

std::string ControllerModel::versionText() const {
    char text[32];
    // The prefix has 11 characters, so factory bytes 0x02 and 0x05 give "QUELMAR FW 205". A major
    // of 0x10 or more would take two digits and shift the minor.
    std::snprintf(text, sizeof text, "QUELMAR FW %X%02X", flash_[kVersionOffset],
                  flash_[kVersionOffset + 1]);
    return text;
}

} // namespace quelmar::sim
