#include "update/update_phases.h"

#include "app/timing.h"
#include "update/firmware_layout.h"
#include "update/loader_reports.h"

#include <QString>

#include <algorithm>
#include <cstdio>

namespace quelmar {

namespace {

// A loader answers WRITE with its echo; other reports queued before it are
// dropped, up to this many.
constexpr int kEchoPollLimit = 100;

// The programmed range as the loader addresses it.
constexpr std::uint32_t kFirstAddress = PROG_START;
constexpr std::uint32_t kLastAddress = PROG_END - 1;
constexpr std::int32_t kWalkLast = PROG_END - PROG_START - 1;

constexpr int blockOf(std::uint32_t address) {
    return static_cast<int>((address - kFirstAddress) / BLOCK_SIZE);
}

int ms(std::chrono::milliseconds interval) {
    return static_cast<int>(interval.count());
}

// The erase waits run at the longer interval; every other wait at the tick.
class EraseInterval {
public:
    explicit EraseInterval(Controls& controls) : controls_(controls) {
        controls_.setTickInterval(ms(timing::kEraseTick));
    }
    ~EraseInterval() { controls_.setTickInterval(ms(timing::kTick)); }
    EraseInterval(const EraseInterval&) = delete;
    EraseInterval& operator=(const EraseInterval&) = delete;

private:
    Controls& controls_;
};

} // namespace

std::string_view phaseName(Phase phase) {
    switch (phase) {
    case Phase::KeepBlock:
        return "keep block";
    case Phase::Erase:
        return "erase";
    case Phase::Write:
        return "write";
    case Phase::Echo:
        return "echo";
    case Phase::Data:
        return "data";
    case Phase::Verify:
        return "verify";
    case Phase::Reset:
        return "reset";
    }
    return "?";
}

std::string describe(const PhaseResult& result) {
    std::string text(phaseName(result.phase));
    if (result.block >= 0)
        text += ": block " + std::to_string(result.block);
    if (result.address != 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, " at 0x%04X", static_cast<unsigned>(result.address));
        text += hex;
    }
    if (!result.reason.empty()) {
        text += ": ";
        text += result.reason;
    }
    return text;
}

bool UpdatePhases::deviceStillOurs() const {
    return state_.LoaderDev && state_.LoaderDev == loader_ && !state_.LoaderDev->IsGone();
}

PhaseResult UpdatePhases::send(Phase phase, int block, std::uint32_t address) {
    // A write that does not go out means the loader is gone or broken; going
    // on would only send the rest into nothing.
    if (!loader_->WriteReport(state_.OutReport))
        return PhaseResult::failed(phase, "write failed", block, address);
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::tick(Phase phase, int block, std::uint32_t address) {
    controls_.WaitTick();
    if (!deviceStillOurs())
        return PhaseResult::failed(phase, "device released during a wait", block, address);
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::receive(Phase phase, int block, std::uint32_t address) {
    // A short report must not leave the previous reply's bytes behind.
    state_.InReport.fill(0);
    switch (loader_->ReadReport(state_.InReport).status) {
    case devicelink::ReadStatus::Data:
        return PhaseResult::done(phase);
    case devicelink::ReadStatus::TimedOut:
        return PhaseResult::failed(phase, "loader stopped answering", block, address);
    case devicelink::ReadStatus::Gone:
        return PhaseResult::failed(phase, "device gone", block, address);
    case devicelink::ReadStatus::Failed:
        break;
    }
    return PhaseResult::failed(phase, "read failed", block, address);
}

PhaseResult UpdatePhases::keepBlock() {
    constexpr Phase phase = Phase::KeepBlock;
    constexpr int block = blockOf(KEEP_BLOCK);
    buildRead(state_.OutReport, KEEP_BLOCK);
    if (auto r = send(phase, block, KEEP_BLOCK); !r)
        return r;
    if (auto r = tick(phase, block, KEEP_BLOCK); !r)
        return r;
    // Without the device's own bytes the erase would lose them for good, so
    // a failed read ends the update here and FwBuf stays as it was.
    if (auto r = receive(phase, block, KEEP_BLOCK); !r)
        return r;
    const auto reply = replyData(state_.InReport);
    std::copy(reply.begin(), reply.end(), state_.FwBuf.begin() + KEEP_BLOCK);
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::erase() {
    constexpr Phase phase = Phase::Erase;
    controls_.setStage(QStringLiteral("Erasing......"));
    controls_.setProgressMax(kLastAddress);
    controls_.setProgressMin(kFirstAddress);
    controls_.setProgress(kFirstAddress);
    EraseInterval interval(controls_);
    buildErase(state_.OutReport);
    if (auto r = send(phase, -1, kFirstAddress); !r)
        return r;
    for (int i = 0; i < timing::kEraseTicks; ++i) {
        if (auto r = tick(phase, -1, kFirstAddress); !r)
            return r;
    }
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::write() {
    constexpr Phase phase = Phase::Write;
    controls_.setStage(QStringLiteral("Write..."));
    controls_.setProgress(kFirstAddress);
    buildWrite(state_.OutReport);
    if (auto r = send(phase, -1, kFirstAddress); !r)
        return r;
    return tick(phase, -1, kFirstAddress);
}

PhaseResult UpdatePhases::echo() {
    constexpr Phase phase = Phase::Echo;
    for (int others = 0; others < kEchoPollLimit;) {
        if (auto r = receive(phase, -1, kFirstAddress); !r)
            return r;
        if (isEcho(state_.InReport, state_.OutReport))
            return PhaseResult::done(phase);
        ++others;
        if (auto r = tick(phase, -1, kFirstAddress); !r)
            return r;
    }
    // The loader has always been given its data without the echo as well.
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::data() {
    constexpr Phase phase = Phase::Data;
    for (std::uint32_t address = kFirstAddress; address < PROG_END; address += BLOCK_SIZE) {
        const int block = blockOf(address);
        buildData(state_.OutReport, std::span<const std::uint8_t, BLOCK_SIZE>(
                                        state_.FwBuf.data() + address, BLOCK_SIZE));
        if (auto r = send(phase, block, address); !r)
            return r;
        if (auto r = tick(phase, block, address); !r)
            return r;
        // One past the block's end: the last position lies beyond Max (full).
        controls_.setProgress(static_cast<int>(address + BLOCK_SIZE + 1));
    }
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::verify() {
    constexpr Phase phase = Phase::Verify;
    controls_.setStage(QStringLiteral("Verify..."));
    controls_.setProgress(kFirstAddress);
    state_.XferAddr = kFirstAddress;
    state_.XferLast = kWalkLast;
    while (state_.XferAddr <= static_cast<std::int32_t>(kLastAddress)) {
        const auto address = static_cast<std::uint32_t>(state_.XferAddr);
        const int block = blockOf(address);
        buildRead(state_.OutReport, static_cast<std::uint16_t>(address));
        if (auto r = send(phase, block, address); !r)
            return r;
        if (auto r = tick(phase, block, address); !r)
            return r;
        if (auto r = receive(phase, block, address); !r)
            return r;
        const auto reply = replyData(state_.InReport);
        const auto expected = state_.FwBuf.begin() + address;
        const auto got = std::mismatch(reply.begin(), reply.end(), expected).first;
        if (got != reply.end())
            return PhaseResult::failed(phase, "byte differs", block,
                                       address + static_cast<std::uint32_t>(got - reply.begin()));
        state_.XferAddr += BLOCK_SIZE;
        controls_.setProgress(state_.XferAddr);
    }
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::run() {
    if (auto r = keepBlock(); !r)
        return r;
    if (auto r = erase(); !r)
        return r;
    if (auto r = write(); !r)
        return r;
    if (auto r = echo(); !r)
        return r;
    if (auto r = data(); !r)
        return r;
    return verify();
}

} // namespace quelmar
