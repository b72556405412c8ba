// The engine's words as a person reads them on a terminal or a tile: the
// phase, the outcome and the reason of a failure, translated. The records
// (trace, results file, JSON) keep the engine's own, in English.
#pragma once

#include "update/phase.h"
#include "update/phase_result.h"
#include "update/unit_outcome.h"

#include <QString>

namespace quelmar::launch {

QString phaseShown(update::Phase phase);
QString outcomeShown(update::Outcome outcome);
// update::reasonOf's words, with its data.
QString reasonShown(const update::PhaseResult& result);

} // namespace quelmar::launch
