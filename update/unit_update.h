// One controller's update on its loader, the same in every program: the
// journal's old entries set aside, the unit's identity handed to the phases,
// the phases, the trace's records of how they ended, RESET once the verify
// has passed, and what the result is. A gang's unit runs it on its worker
// thread and resets at once; the window runs it on its UI thread and resets
// once its verdict box is closed. Each paces it with its own host.
#pragma once

#include "devicelink/hid_device.h"
#include "update/journal_spare.h"
#include "update/keep_block_journal.h"
#include "update/named_keep_block.h"
#include "update/operation_host.h"
#include "update/phase_result.h"
#include "update/unit_outcome.h"
#include "update/update_context.h"
#include "update/update_phases.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace quelmar::update {

// Who the unit is beyond its loader, which lists no serial number.
struct UnitIdentity {
    // As the unit's normal mode listed it; empty when unknown (it was found
    // in its loader). An entry of another serial number is never restored.
    std::string serial;
    // Bytes named by the user for a keep block that reads erased.
    std::optional<NamedKeepBlock> keepBlockFrom;
};

// What the phases found out about the keep block.
struct KeepBlockFacts {
    bool restored = false;
    bool missing = false;
    QStringList candidates;
    QString keptAs;     // where an entry that could not be used was set aside
    QString entryFile;  // the entry that holds the bytes from before ERASE
    JournalEntry saved; // as entryFile holds it, once it is set
};

// How an update that has ended stands: written and verified (with or
// without the unit's own keep block), or failed.
struct UpdateVerdict {
    Outcome outcome = Outcome::Failed; // Ok, KeepBlockMissing or Failed
    // A failure after ERASE: the entry that holds the unit's only copy of
    // its keep block; empty otherwise.
    QString journalEntry;
};

class UnitUpdate {
public:
    // `context` names the claimed loader; `host` paces and hears the phases.
    UnitUpdate(UpdateContext& context, OperationHost& host, UnitIdentity identity);

    // Sets aside the journal's old entries but the spared ones and the
    // loader's own. Called on the owning thread before update(): units share
    // the journal, and a prune inside one unit's phases could move the entry
    // of another still waiting to start.
    static void pruneJournalFor(const devicelink::DeviceInfo& loader, JournalSpare spare);

    // The phases, then their end in the trace.
    [[nodiscard]] PhaseResult update();
    // RESET after a passed verify; a failure of it in the trace.
    [[nodiscard]] PhaseResult reset();

    const KeepBlockFacts& keepBlock() const { return facts_; }
    // The verdict of an update() that returned `result`.
    UpdateVerdict verdictOf(const PhaseResult& result) const;

private:
    UpdateContext& ctx_;
    UpdatePhases phases_;
    devicelink::DeviceInfo loader_; // taken now: the device may be let go in a wait
    KeepBlockFacts facts_;
};

} // namespace quelmar::update
