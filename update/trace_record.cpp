#include "update/trace_record.h"

#include "core/timing.h"
#include "devicelink/trace.h"

#include <chrono>
#include <cstdio>
#include <optional>

namespace quelmar::update {

namespace {

std::string problemText(Problem problem, int count) {
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::WriteFailed:
        return "write failed";
    case Problem::ReleasedDuringWait:
        return "device released during a wait";
    case Problem::ShortReply:
        return "short reply: " + std::to_string(count) + " bytes";
    case Problem::LoaderSilent:
        return "loader stopped answering";
    case Problem::DeviceGone:
        return "device gone";
    case Problem::ReadFailed:
        return "read failed";
    case Problem::UnaskedReports:
        return "loader sends reports unasked";
    case Problem::NoEcho:
        return "no echo within " +
               std::to_string(
                   std::chrono::duration_cast<std::chrono::seconds>(timing::kEchoWindow).count()) +
               " s of WRITE";
    case Problem::Mismatch:
        return "byte differs";
    case Problem::KeepBlockReadsDiffer:
        return "keep block reads differ";
    case Problem::JournalFolderUnusable:
        return "journal folder cannot be written";
    case Problem::EntryNotSetAside:
        return "journal entry not set aside";
    case Problem::ErasedBesideUnreadableEntry:
        return "keep block erased and its journal entry unreadable, kept as";
    case Problem::JournalNotWritten:
        return "journal not written";
    case Problem::KeepBlockNotErased:
        return "keep block not erased: named entry not written";
    case Problem::NamedBlockOtherLoader:
        return "named keep block read from another loader";
    case Problem::NoLoader:
        return "did not restart into its loader";
    case Problem::OtherVersion:
        return "came back with another version";
    case Problem::GoneBeforeOpen:
        return "gone before it could be opened";
    case Problem::CannotOpen:
        return "it cannot be opened";
    case Problem::Busy:
        return "held by another program";
    }
    return "?";
}

std::string whyText(Notice::Why why) {
    switch (why) {
    case Notice::Why::None:
        break;
    case Notice::Why::EntryUnreadable:
        return "Journal entry unreadable";
    case Notice::Why::EntryFromOtherLoader:
        return "Journal entry from another loader";
    case Notice::Why::KeepBlockDiffers:
        return "Keep block differs from journal";
    case Notice::Why::EntryOfOtherSerial:
        return "Journal entry of another serial number";
    case Notice::Why::OtherBytesNamed:
        return "Journal entry holds other bytes than those named";
    }
    return "Journal entry set aside";
}

} // namespace

std::string reasonOf(const PhaseResult& result) {
    std::string text = problemText(result.problem, result.count);
    // Without a detail no separator is added. With one, JournalNotWritten and "disk full" give
    // "journal not written: disk full".
    if (result.detail.empty())
        return text;
    // A path follows its words; a system error follows a colon.
    return text + (result.problem == Problem::ErasedBesideUnreadableEntry ? " " : ": ") +
           result.detail;
}

// Builds the line from left to right and leaves out each part the result lacks, down to the bare
// phase name.
std::string failLineOf(const PhaseResult& result) {
    std::string text(phaseName(result.phase));
    // Block 0 is a real block, so only a negative number, such as the -1 the erase phase passes,
    // means none.
    if (result.block >= 0)
        text += ": block " + std::to_string(result.block);
    if (result.address != 0) {
        char hex[16];
        // Four digits are a minimum: a 32-bit address can take eight, making 14 characters and the
        // terminator, which still fits the 16 bytes.
        std::snprintf(hex, sizeof hex, " at 0x%04X", static_cast<unsigned>(result.address));
        text += hex;
    }
    if (const std::string reason = reasonOf(result); !reason.empty()) {
        text += ": ";
        text += reason;
    }
    return text;
}

void traceEnd(const devicelink::DeviceInfo& device, const PhaseResult& result,
              const QString& journalKeptAs, bool keepBlockMissing) {
    // Nothing at all when nothing was set aside, so that such lines stay as
    // they always were.
    const std::string kept =
        journalKeptAs.isEmpty()
            ? std::string()
            : " kept \"" + devicelink::trace::escapeText(journalKeptAs.toStdString()) + "\"";
    if (result) {
        if (result.phase == Phase::Verify)
            devicelink::trace::record(device, "RESULT",
                                      (keepBlockMissing ? "keep-block-missing" : "ok") + kept);
        return;
    }
    devicelink::trace::fail(device, failLineOf(result));
    if (result.phase == Phase::Reset)
        return;
    // One word for the phase; '-' for no block, and for address 0, which
    // stands for none as in the FAIL line.
    std::string rest = "fail ";
    for (const char c : phaseName(result.phase))
        rest += c == ' ' ? '-' : c;
    rest += ' ';
    rest += result.block >= 0 ? std::to_string(result.block) : "-";
    if (result.address != 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, " 0x%04X", static_cast<unsigned>(result.address));
        rest += hex;
    } else {
        rest += " -";
    }
    devicelink::trace::record(device, "RESULT", rest + kept);
}

void traceNotice(const devicelink::DeviceInfo& device, const Notice& notice) {
    std::string text;
    switch (notice.kind) {
    case Notice::Kind::KeepBlockRestored:
        text = "Keep block restored from journal";
        break;
    case Notice::Kind::KeepBlockErasedNoEntry:
        text = "Keep block erased and no journal entry of this unit: written as read, missing";
        break;
    case Notice::Kind::EntrySetAside:
        text = whyText(notice.why) + ": journal entry kept as " + notice.keptAs.toStdString();
        break;
    case Notice::Kind::CopyRetired:
        text = "Journal copy verified on its unit: retired to " + notice.keptAs.toStdString();
        break;
    case Notice::Kind::LeftAlone:
        return; // no update took place: nothing of it in the trace
    }
    devicelink::trace::record(device, "NOTE", text);
}

void traceOldEntrySetAside(const devicelink::DeviceInfo& device, const QString& from,
                           const QString& keptAs) {
    devicelink::trace::record(device, "NOTE",
                              "Old journal entry " + from.toStdString() + " set aside: kept as " +
                                  keptAs.toStdString());
}

} // namespace quelmar::update
