#include "update/update_phases.h"

#include "core/firmware_layout.h"
#include "core/loader_reports.h"
#include "core/timing.h"
#include "update/controller_identity.h"
#include "update/trace_record.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace quelmar::update {

namespace {

// A loader answers WRITE with its echo; other reports queued before it are
// dropped, up to this many.
constexpr int kEchoPollLimit = 100;

// Reports nobody asked for (a late echo, the reply to an earlier READ) are
// read away before a READ, so that none is taken for its reply; a loader
// that keeps sending more than this is not answering us.
constexpr int kStaleReportLimit = 100;
// READs of the keep block until two replies agree.
constexpr int kKeepBlockReads = 4;

// The programmed range as the loader addresses it.
constexpr std::uint32_t kFirstAddress = kProgStart;
constexpr std::uint32_t kLastAddress = kProgEnd - 1;
constexpr std::int32_t kWalkLast = kProgEnd - kProgStart - 1;

// A read that ended the device or the transfer ends the phase the same way
// wherever it was made; data and silence mean what the caller waits for.
std::optional<Problem> readFailure(devicelink::ReadStatus status) {
    switch (status) {
    case devicelink::ReadStatus::Data:
    case devicelink::ReadStatus::TimedOut:
        return std::nullopt;
    case devicelink::ReadStatus::Gone:
        return Problem::DeviceGone;
    case devicelink::ReadStatus::Failed:
        break;
    }
    return Problem::ReadFailed;
}

// "3A52:B115".
std::string loaderIdsText(std::uint16_t vendorId, std::uint16_t productId) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", vendorId, productId);
    return text;
}

constexpr int blockOf(std::uint32_t address) {
    return static_cast<int>((address - kFirstAddress) / kBlockSize);
}

// The erase waits run at the longer interval; every other wait at the tick.
class EraseInterval {
public:
    explicit EraseInterval(OperationHost& host) : host_(host) {
        host_.setTickInterval(timing::kEraseTick);
    }
    ~EraseInterval() { host_.setTickInterval(timing::kTick); }
    EraseInterval(const EraseInterval&) = delete;
    EraseInterval& operator=(const EraseInterval&) = delete;

private:
    OperationHost& host_;
};

} // namespace

PhaseResult UpdatePhases::send(Phase phase, int block, std::uint32_t address) {
    // A write that does not go out means the loader is gone or broken; going
    // on would only send the rest into nothing.
    if (!ctx_.device->writeReport(ctx_.out))
        return PhaseResult::failed(phase, Problem::WriteFailed, block, address);
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::tick(Phase phase, int block, std::uint32_t address) {
    host_.waitTick();
    if (!ctx_.deviceStillOurs())
        return PhaseResult::failed(phase, Problem::ReleasedDuringWait, block, address);
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::receive(Phase phase, int block, std::uint32_t address) {
    // A short report must not leave the previous reply's bytes behind.
    ctx_.in.fill(0);
    const devicelink::ReadResult read = ctx_.device->readReport(ctx_.in);
    if (const auto problem = readFailure(read.status))
        return PhaseResult::failed(phase, *problem, block, address);
    if (read.status == devicelink::ReadStatus::TimedOut)
        return PhaseResult::failed(phase, Problem::LoaderSilent, block, address);
    // Zeros in place of the bytes that did not come would pass for flash.
    if (read.size < kReportLen) {
        PhaseResult shortReply = PhaseResult::failed(phase, Problem::ShortReply, block, address);
        shortReply.count = static_cast<int>(read.size);
        return shortReply;
    }
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::dropStale(Phase phase, int block, std::uint32_t address) {
    for (int dropped = 0;;) {
        ctx_.in.fill(0);
        const auto status = ctx_.device->pollReport(ctx_.in, std::chrono::milliseconds(0)).status;
        if (const auto problem = readFailure(status))
            return PhaseResult::failed(phase, *problem, block, address);
        if (status == devicelink::ReadStatus::TimedOut)
            return PhaseResult::done(phase);
        if (++dropped > kStaleReportLimit)
            return PhaseResult::failed(phase, Problem::UnaskedReports, block, address);
    }
}

PhaseResult UpdatePhases::readBlock(Phase phase, std::uint32_t address) {
    const int block = blockOf(address);
    if (auto r = dropStale(phase, block, address); !r)
        return r;
    buildRead(ctx_.out, static_cast<std::uint16_t>(address));
    if (auto r = send(phase, block, address); !r)
        return r;
    if (auto r = tick(phase, block, address); !r)
        return r;
    return receive(phase, block, address);
}

void UpdatePhases::tell(const Notice& notice) {
    traceNotice(ctx_.device->info(), notice);
    host_.notice(notice);
}

PhaseResult UpdatePhases::ownBytes(KeepBlockBytes& bytes) {
    constexpr Phase phase = Phase::KeepBlock;
    const auto take = [&](KeepBlockBytes& into) {
        const auto reply = replyData(ctx_.in);
        std::copy(reply.begin(), reply.end(), into.begin());
    };
    // A reply is bare flash, so nothing in it proves it answers this READ,
    // and the drain before it cannot see a report still on its way: a reply
    // that a killed program never took can reach us just after our READ
    // went out. So no reply is taken until a second READ, sent after it
    // came, agrees with it: one READ more per update.
    if (auto r = readBlock(phase, kKeepBlock); !r)
        return r;
    take(bytes);
    for (int reads = 1; reads < kKeepBlockReads; ++reads) {
        KeepBlockBytes again{};
        if (auto r = readBlock(phase, kKeepBlock); !r)
            return r;
        take(again);
        if (again == bytes)
            return PhaseResult::done(phase);
        bytes = again;
    }
    return PhaseResult::failed(phase, Problem::KeepBlockReadsDiffer, blockOf(kKeepBlock),
                               kKeepBlock);
}

QStringList UpdatePhases::candidatesFor(const devicelink::DeviceInfo& info,
                                        const std::string& serial) const {
    QStringList names;
    for (const ListedEntry& listed : journal_.list()) {
        const auto& entry = listed.entry;
        if (!entry || isErased(entry->bytes) || entry->vendorId != info.vendorId ||
            entry->productId != info.productId)
            continue;
        if (!serial.empty() && !entry->serial.empty() && entry->serial != serial)
            continue;
        names << listed.fileName;
    }
    return names;
}

std::string UpdatePhases::journalPort() const {
    // Without a port nothing tells one unit from the next: such an entry is
    // named after the device's path, so that two never share one, and it is
    // never restored from.
    return portKeyOf(ctx_.device->info()).fileName();
}

PhaseResult UpdatePhases::setAside(const std::string& port, std::int64_t now, Notice::Why why) {
    QString keptAs;
    std::string error;
    if (!journal_.setAside(port, now, keptAs, error))
        return PhaseResult::failed(Phase::KeepBlock, Problem::EntryNotSetAside, blockOf(kKeepBlock),
                                   kKeepBlock, error);
    keptAside_ = keptAs;
    Notice notice;
    notice.kind = Notice::Kind::EntrySetAside;
    notice.why = why;
    notice.keptAs = keptAs;
    tell(notice);
    return PhaseResult::done(Phase::KeepBlock);
}

PhaseResult UpdatePhases::keepBlock() {
    constexpr Phase phase = Phase::KeepBlock;
    constexpr int block = blockOf(kKeepBlock);
    host_.phaseStarted(phase);
    restored_ = false;
    missing_ = false;
    candidates_.clear();
    entryFile_.clear();
    keptAside_.clear();
    keepEntry_ = false;
    saved_ = {};
    const devicelink::DeviceInfo& info = ctx_.device->info();
    const std::string port = journalPort();
    const std::int64_t now = journalNow();
    // Told as such, before anything is read: an unusable folder would
    // otherwise show as an entry that cannot be read or set aside.
    if (!journal_.folderUsable())
        return PhaseResult::failed(phase, Problem::JournalFolderUnusable, block, kKeepBlock,
                                   journal_.directory().toStdString());
    const JournalLookup found = journal_.lookup(port);
    // Restored only onto the loader it was saved from; without a port that
    // cannot be told, so such an entry is never restored.
    const bool valid = found.state == JournalLookup::State::Valid;
    const bool sameLoader = valid && !info.port.empty() && found.entry.vendorId == info.vendorId &&
                            found.entry.productId == info.productId;

    // Without the device's own bytes the erase would lose them for good, so
    // a failed read ends the update here and the image stays as it was.
    KeepBlockBytes bytes{};
    if (auto r = ownBytes(bytes); !r)
        return r;

    // An erased block is what an update that died after ERASE leaves behind;
    // the bytes it erased are in the journal, if anywhere. Every loader has
    // the same IDs, so the port and the IDs alone may name another unit's
    // entry: where both have a serial number it must be this unit's, and an
    // entry that is itself erased holds nothing to restore.
    const bool erased = isErased(bytes);
    const std::string& serial = ctx_.unitSerial;
    const bool otherSerial = sameLoader && !serial.empty() && !found.entry.serial.empty() &&
                             found.entry.serial != serial;
    const bool restorable = sameLoader && !otherSerial && !isErased(found.entry.bytes);
    // Bytes named by hand are for an erased block only: a block that holds
    // its own bytes is never overwritten with others.
    const NamedKeepBlock* named = ctx_.keepBlockFrom ? &*ctx_.keepBlockFrom : nullptr;
    const bool given = named != nullptr;
    if (given && !erased)
        return PhaseResult::failed(phase, Problem::KeepBlockNotErased, block, kKeepBlock);
    // Another loader's bytes would be another kind of controller's block.
    if (given && named->loader && *named->loader != std::pair(info.vendorId, info.productId))
        return PhaseResult::failed(phase, Problem::NamedBlockOtherLoader, block, kKeepBlock,
                                   loaderIdsText(named->loader->first, named->loader->second) +
                                       ", not " + loaderIdsText(info.vendorId, info.productId));
    // The named file is the port's own entry: it already holds the bytes on
    // disk, and stays as it is.
    const bool namedIsEntry =
        given && sameLoader && !otherSerial && found.entry.bytes == named->bytes &&
        named->journalFile == QFileInfo(journal_.entryPath(port)).fileName().toStdString();
    // Other bytes in the port's entry may be the only copy of another unit's.
    const bool entryHoldsOthers =
        given && sameLoader && !isErased(found.entry.bytes) && found.entry.bytes != named->bytes;
    if (found.state == JournalLookup::State::Damaged) {
        if (auto r = setAside(port, now, Notice::Why::EntryUnreadable); !r)
            return r;
        // Its bytes may be the only copy of this block: erasing on would
        // leave nothing to restore from.
        if (erased && !given)
            return PhaseResult::failed(phase, Problem::ErasedBesideUnreadableEntry, block,
                                       kKeepBlock, keptAside_.toStdString());
    } else if (valid && !sameLoader) {
        if (auto r = setAside(port, now, Notice::Why::EntryFromOtherLoader); !r)
            return r;
    } else if (erased && otherSerial) {
        // Another unit's bytes, kept for it rather than overwritten.
        if (auto r = setAside(port, now, Notice::Why::EntryOfOtherSerial); !r)
            return r;
    } else if (entryHoldsOthers) {
        if (auto r = setAside(port, now, Notice::Why::OtherBytesNamed); !r)
            return r;
    } else if (sameLoader && !erased && bytes != found.entry.bytes) {
        if (auto r = setAside(port, now, Notice::Why::KeepBlockDiffers); !r)
            return r;
    }
    if (erased) {
        if (given) {
            bytes = named->bytes;
            restored_ = true;
            tell(Notice{Notice::Kind::KeepBlockRestored, Notice::Why::None, {}, {}});
        } else if (restorable) {
            bytes = found.entry.bytes;
            restored_ = true;
            tell(Notice{Notice::Kind::KeepBlockRestored, Notice::Why::None, {}, {}});
        } else {
            missing_ = true;
            candidates_ = candidatesFor(info, serial);
            tell(Notice{Notice::Kind::KeepBlockErasedNoEntry, Notice::Why::None, {}, {}});
        }
    }

    std::string error;
    // A restored entry's serial number stays with it when the loader lists none.
    std::string savedSerial = serial;
    if (savedSerial.empty() && given)
        savedSerial = named->serial;
    else if (savedSerial.empty() && restored_)
        savedSerial = found.entry.serial;
    keepEntry_ = namedIsEntry;
    saved_ = {port, info.vendorId, info.productId, now, bytes, savedSerial};
    if (namedIsEntry)
        saved_ = found.entry;
    else if (!journal_.save(saved_, error))
        return PhaseResult::failed(phase, Problem::JournalNotWritten, block, kKeepBlock, error);
    entryFile_ = journal_.entryPath(port);
    std::copy(bytes.begin(), bytes.end(), ctx_.image.begin() + kKeepBlock);
    host_.progressed({phase, 1, 1});
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::erase() {
    constexpr Phase phase = Phase::Erase;
    host_.phaseStarted(phase);
    EraseInterval interval(host_);
    buildErase(ctx_.out);
    if (auto r = send(phase, -1, kFirstAddress); !r)
        return r;
    for (int i = 0; i < timing::kEraseTicks; ++i) {
        if (auto r = tick(phase, -1, kFirstAddress); !r)
            return r;
        host_.progressed({phase, i + 1, timing::kEraseTicks});
    }
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::write() {
    constexpr Phase phase = Phase::Write;
    host_.phaseStarted(phase);
    buildWrite(ctx_.out);
    if (auto r = send(phase, -1, kFirstAddress); !r)
        return r;
    writeSentAt_ = std::chrono::steady_clock::now();
    if (auto r = tick(phase, -1, kFirstAddress); !r)
        return r;
    host_.progressed({phase, 1, 1});
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::echo() {
    constexpr Phase phase = Phase::Echo;
    using Clock = std::chrono::steady_clock;
    host_.phaseStarted(phase);
    if (writeSentAt_ == Clock::time_point{})
        writeSentAt_ = Clock::now();
    const Clock::time_point deadline = writeSentAt_ + timing::kEchoWindow;
    for (int others = 0; others < kEchoPollLimit;) {
        // Rounded up, so that the last read lasts until the window closes.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        const bool lastRead = left <= timing::kReadTimeout;
        const auto wait = std::clamp(left, std::chrono::milliseconds(0), timing::kReadTimeout);
        // A short report must not leave the previous reply's bytes behind.
        ctx_.in.fill(0);
        const devicelink::ReadResult read = ctx_.device->pollReport(ctx_.in, wait);
        if (const auto problem = readFailure(read.status))
            return PhaseResult::failed(phase, *problem, -1, kFirstAddress);
        if (read.status == devicelink::ReadStatus::TimedOut) {
            // The loader may still be busy with its erase; it has until the
            // window closes, and nothing is lost by waiting.
            if (lastRead)
                return PhaseResult::failed(phase, Problem::NoEcho, -1, kFirstAddress);
        } else if (isEcho(ctx_.in, ctx_.out)) {
            return PhaseResult::done(phase);
        }
        ++others;
        if (auto r = tick(phase, -1, kFirstAddress); !r)
            return r;
    }
    // The loader has always been given its data without the echo as well.
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::data() {
    constexpr Phase phase = Phase::Data;
    host_.phaseStarted(phase);
    for (std::uint32_t address = kFirstAddress; address < kProgEnd; address += kBlockSize) {
        const int block = blockOf(address);
        buildData(ctx_.out, std::span<const std::uint8_t, kBlockSize>(ctx_.image.data() + address,
                                                                      kBlockSize));
        if (auto r = send(phase, block, address); !r)
            return r;
        if (auto r = tick(phase, block, address); !r)
            return r;
        host_.progressed({phase, block + 1, static_cast<int>(kProgBlocks)});
    }
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::verify() {
    constexpr Phase phase = Phase::Verify;
    host_.phaseStarted(phase);
    ctx_.walkAddr = kFirstAddress;
    ctx_.walkLast = kWalkLast;
    while (ctx_.walkAddr <= static_cast<std::int32_t>(kLastAddress)) {
        const auto address = static_cast<std::uint32_t>(ctx_.walkAddr);
        if (auto r = readBlock(phase, address); !r)
            return r;
        const auto reply = replyData(ctx_.in);
        const auto expected = ctx_.image.begin() + address;
        const auto got = std::mismatch(reply.begin(), reply.end(), expected).first;
        if (got != reply.end())
            return PhaseResult::failed(phase, Problem::Mismatch, blockOf(address),
                                       address + static_cast<std::uint32_t>(got - reply.begin()));
        ctx_.walkAddr += kBlockSize;
        host_.progressed({phase, blockOf(address) + 1, static_cast<int>(kProgBlocks)});
    }
    // The device holds its own bytes again. An entry that cannot be removed
    // does no harm: it is used only for a block that reads erased. One the
    // user named stays.
    if (!keepEntry_)
        (void)journal_.remove(journalPort());
    // Set-aside copies of these very bytes, of this unit, are needless now.
    for (const EntrySetAside& copy :
         journal_.retire(ctx_.unitSerial, ctx_.image.subspan(kKeepBlock, kBlockSize)))
        tell(Notice{Notice::Kind::CopyRetired, Notice::Why::None, copy.keptAs, {}});
    return PhaseResult::done(phase);
}

PhaseResult UpdatePhases::run() {
    using Step = PhaseResult (UpdatePhases::*)();
    constexpr Step kSteps[] = {&UpdatePhases::keepBlock, &UpdatePhases::erase,
                               &UpdatePhases::write,     &UpdatePhases::echo,
                               &UpdatePhases::data,      &UpdatePhases::verify};
    for (const Step step : kSteps) {
        if (auto r = (this->*step)(); !r)
            return r;
    }
    return PhaseResult::done(Phase::Verify);
}

PhaseResult UpdatePhases::reset() {
    host_.phaseStarted(Phase::Reset);
    const auto address = static_cast<std::uint32_t>(ctx_.walkAddr);
    buildReset(ctx_.out, static_cast<std::uint16_t>(address));
    if (!ctx_.device->writeReport(ctx_.out))
        return PhaseResult::failed(Phase::Reset, Problem::WriteFailed, -1, address);
    return PhaseResult::done(Phase::Reset);
}

} // namespace quelmar::update
