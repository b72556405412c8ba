// The update as named phases against one loader-mode device. Each phase
// returns a result the caller must look at.
#pragma once

#include "update/keep_block_journal.h"
#include "update/operation_host.h"
#include "update/phase_result.h"
#include "update/update_context.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <string>

namespace quelmar::update {

// The phases of one update on `context`, paced and shown by `host`. After
// every wait it checks that the device is still the context's to use.
class UpdatePhases {
public:
    UpdatePhases(UpdateContext& context, OperationHost& host) : ctx_(context), host_(host) {}

    // Replaces the image's keep block with the device's own bytes, and puts
    // them in the journal, on disk, before anything is erased. A block that
    // reads erased is taken from the journal's entry for the device's port
    // when it was saved from a loader with the same IDs and, where both the
    // entry and the unit have one, the same serial number; otherwise the
    // block is missing (see keepBlockMissing()). An entry that cannot
    // be used or must not be overwritten is set aside first. Fails, with the
    // image unchanged, when the block cannot be read for sure, reads erased
    // beside a damaged entry, or the journal cannot be written.
    [[nodiscard]] PhaseResult keepBlock();
    // ERASE, then the loader's erase time.
    [[nodiscard]] PhaseResult erase();
    // WRITE command, one tick.
    [[nodiscard]] PhaseResult write();
    // Reads until the WRITE echo, at most 100 reports; no echo is no failure.
    // A read that gets nothing counts as such a report until kEchoWindow after
    // WRITE; one after that ends the update.
    [[nodiscard]] PhaseResult echo();
    // The programmed range of the image in 224 data reports.
    [[nodiscard]] PhaseResult data();
    // Reads every block back and compares it with the image; once all agree
    // the journal's entry for the device has served and is removed.
    [[nodiscard]] PhaseResult verify();

    // All of the above in order; the first failure ends it.
    [[nodiscard]] PhaseResult run();
    // RESET: the loader leaves for normal mode at once, so nothing is read
    // after it. Sent once the verify has passed, or on the user's request.
    [[nodiscard]] PhaseResult reset();

    // The keep block written was the journal's, not what the device held.
    bool keepBlockRestored() const { return restored_; }
    // The keep block read erased and no entry of this unit could be restored:
    // it was written as read, and the controller lacks its own bytes.
    bool keepBlockMissing() const { return missing_; }
    // Then: the journal's files (names within its folder) that might hold
    // the bytes: entries of the same loader, of this serial number or of
    // none known, that are not erased themselves.
    const QStringList& keepBlockCandidates() const { return candidates_; }
    // The entry that holds the keep block from before ERASE until the verify
    // has passed: what a failure after ERASE leaves to restore from. Empty
    // until it is saved.
    const QString& journalEntryFile() const { return entryFile_; }
    // Where an entry that could not be used or overwritten was moved; empty
    // when none was.
    const QString& journalEntryKeptAs() const { return keptAside_; }
    // The keep block as the journal holds it from before ERASE: what the
    // results record needs to restore the unit on another station. Empty
    // bytes (all zero, no port) until it is saved.
    const JournalEntry& journalEntrySaved() const { return saved_; }

private:
    // To the trace and the host.
    void tell(const Notice& notice);
    // The device's keep block, read until two replies agree.
    [[nodiscard]] PhaseResult ownBytes(KeepBlockBytes& bytes);
    [[nodiscard]] PhaseResult setAside(const std::string& port, std::int64_t now, Notice::Why why);
    // The journal's files that might hold the bytes of a unit listed as
    // `info` with `serial`, for a block that reads erased.
    QStringList candidatesFor(const devicelink::DeviceInfo& info, const std::string& serial) const;
    // The journal's name for this context's device's port.
    std::string journalPort() const;
    [[nodiscard]] PhaseResult send(Phase phase, int block, std::uint32_t address);
    [[nodiscard]] PhaseResult tick(Phase phase, int block, std::uint32_t address);
    [[nodiscard]] PhaseResult receive(Phase phase, int block, std::uint32_t address);
    // Reads away what is queued before a READ.
    [[nodiscard]] PhaseResult dropStale(Phase phase, int block, std::uint32_t address);
    // READ of the block at `address`: the queue emptied, the request, a tick,
    // the reply in ctx_.in.
    [[nodiscard]] PhaseResult readBlock(Phase phase, std::uint32_t address);

    UpdateContext& ctx_;
    OperationHost& host_;
    KeepBlockJournal journal_;
    bool restored_ = false;
    bool missing_ = false;
    QStringList candidates_;
    QString entryFile_;
    QString keptAside_;
    JournalEntry saved_;
    // The port's entry is the file the user named: the verify leaves it.
    bool keepEntry_ = false;
    // When WRITE went out; the echo poll's time runs from here.
    std::chrono::steady_clock::time_point writeSentAt_{};
};

} // namespace quelmar::update
