// The files a command of quelmar-d115-cli writes and the journal entry it
// reads, taken before it starts. Every one the options name is checked
// before any is opened, and the trace, which opening cuts, is opened last:
// a refused option or file leaves every file as it was.
#pragma once

#include "cli/options.h"
#include "update/keep_block_journal.h"
#include "update/named_keep_block.h"
#include "update/results_file.h"

#include <optional>

namespace quelmar::cli {

struct RunFiles {
    update::ResultsFile results; // open when --results names one
    // The bytes of --keep-block-from's entry, or those --keep-block-for
    // found (then keepBlockFound, and foundIn says where).
    std::optional<update::NamedKeepBlock> keepBlockFrom;
    bool keepBlockFound = false;
    QString foundIn;
};

// Checks the trace, the results file, the dump's file and the keep block
// the options name (a journal entry, or a unit's by its serial number),
// then opens the results file and the trace. The exit code when one is
// refused, said on stderr first.
std::optional<int> openRunFiles(const Options& options, RunFiles& files);

} // namespace quelmar::cli
