// The command-line updater's words for what the engine reports.
#pragma once

#include "launch/engine_words.h"
#include "update/firmware_image.h"
#include "update/gang_observer.h"
#include "update/keep_block_search.h"
#include "update/result_record.h"

#include <QString>

namespace quelmar::cli {

using update::phaseWord;

// One line under the controller's port.
QString noticeText(const update::Notice& notice);

// The sentence on stderr that says what became of a controller that did not
// end well, and what to do; empty for one that did. `imageVersion`: the
// version the update writes; `resultsPath`: the results file of the run, if
// any, whose record gives a unit's keep block back on another PC.
QString failureSentence(const update::UnitResult& result, const QString& imageVersion,
                        const QString& resultsPath = {});

// The sentence on stderr for a run that cannot go on, or found nobody.
QString runProblemSentence(const update::RunProblem& problem);

// Why --keep-block-for SERIAL cannot be used, in one sentence; empty when
// the search found one block. `journalFolder`: where the journal was read.
QString keepBlockSearchSentence(const update::KeepBlockSearch& search, const QString& serial,
                                const QString& journalFolder);

// The line that says sleep is not held off, and why.
QString sleepRefusalText(const update::SleepRefusal& why);

// The sentence on stderr when the built-in image is not the one the build
// took: no controller is touched.
QString damagedImageSentence(const update::ImageIntegrity& integrity);

} // namespace quelmar::cli
