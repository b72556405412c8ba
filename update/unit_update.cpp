#include "update/unit_update.h"

#include "update/controller_identity.h"
#include "update/trace_record.h"

#include <utility>

namespace quelmar::update {

UnitUpdate::UnitUpdate(UpdateContext& context, OperationHost& host, UnitIdentity identity)
    : ctx_(context), phases_(context, host), loader_(context.device->info()) {
    ctx_.unitSerial = std::move(identity.serial);
    ctx_.keepBlockFrom = identity.keepBlockFrom;
}

void UnitUpdate::pruneJournalFor(const devicelink::DeviceInfo& loader, JournalSpare spare) {
    spare.add(portKeyOf(loader));
    pruneJournal(KeepBlockJournal(), journalNow(), spare, loader);
}

PhaseResult UnitUpdate::update() {
    PhaseResult result = phases_.run();
    facts_ = {phases_.keepBlockRestored(),   phases_.keepBlockMissing(),
              phases_.keepBlockCandidates(), phases_.journalEntryKeptAs(),
              phases_.journalEntryFile(),    phases_.journalEntrySaved()};
    traceEnd(loader_, result, facts_.keptAs, facts_.missing);
    return result;
}

PhaseResult UnitUpdate::reset() {
    PhaseResult result = phases_.reset();
    traceEnd(loader_, result, facts_.keptAs, facts_.missing);
    return result;
}

UpdateVerdict UnitUpdate::verdictOf(const PhaseResult& result) const {
    if (result)
        return {facts_.missing ? Outcome::KeepBlockMissing : Outcome::Ok, {}};
    UpdateVerdict verdict;
    // Once ERASE went out the entry holds the unit's only copy of its bytes.
    if (result.phase != Phase::KeepBlock && result.phase != Phase::Reset)
        verdict.journalEntry = facts_.entryFile;
    return verdict;
}

} // namespace quelmar::update
