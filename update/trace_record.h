// An update's lines in the trace, and the reason field of the line logs.
// Both are records in a fixed format that scripts parse, not words for a
// person: each program words the same facts for its user itself.
#pragma once

#include "devicelink/hid_backend.h"
#include "update/notice.h"
#include "update/phase_result.h"

#include <QString>

#include <string>

namespace quelmar::update {

// The record's reason: "byte differs", "short reply: 3 bytes".
std::string reasonOf(const PhaseResult& result);

// The FAIL line's text: "verify: block 3 at 0x06C0: byte differs".
std::string failLineOf(const PhaseResult& result);

// The update's lines of the trace, beside the traffic:
//   <ms> RESULT <VID>:<PID> ok
//   <ms> RESULT <VID>:<PID> keep-block-missing   written and verified, but the
//                                        keep block read erased and none was restored
//   <ms> RESULT <VID>:<PID> fail <phase> <block> <address>
//   either RESULT line then ends in ` kept "<path>"` when the update set the
//   port's journal entry aside there, and only then (quoted as a STR text);
//   <phase> is one word (spaces become '-'), '-' stands for no block or
//   address
//   <ms> NOTE <VID>:<PID> <text>        something the update did that a reader must know
//
// What a phase's end leaves in the trace. A failed phase: its FAIL line,
// then the RESULT line. A passed verify: RESULT ok, written before RESET
// goes out. A failed RESET: its FAIL line only, as its update's RESULT came
// before it. Nothing for any other phase that passed.
// `journalKeptAs`: where the update set the port's journal entry aside, if
// it did. `keepBlockMissing`: a passed verify's RESULT says
// keep-block-missing in place of ok.
void traceEnd(const devicelink::DeviceInfo& device, const PhaseResult& result,
              const QString& journalKeptAs = {}, bool keepBlockMissing = false);

// A NOTE line for what the update did that a reader of the trace must know.
void traceNotice(const devicelink::DeviceInfo& device, const Notice& notice);
// The NOTE line of another port's old journal entry, moved from `from` to
// `keptAs` as `device`'s update started.
void traceOldEntrySetAside(const devicelink::DeviceInfo& device, const QString& from,
                           const QString& keptAs);

} // namespace quelmar::update
