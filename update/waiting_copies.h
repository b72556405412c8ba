// How many set-aside copies wait for their unit, for a window that keeps the
// count in sight while a line runs for days: the folder's names are read
// each time, but a set-aside file only ever moves in or out under its name,
// never changes, so each is read once, when its name first shows up.
#pragma once

#include "update/keep_block_journal.h"

#include <QString>

#include <map>
#include <optional>

namespace quelmar::update {

class WaitingCopies {
public:
    explicit WaitingCopies(KeepBlockJournal journal = KeepBlockJournal());

    // Counts them again (waitsForItsUnit); nullopt when the journal folder
    // cannot be read, 0 when there is none.
    std::optional<int> count();

private:
    KeepBlockJournal journal_;
    std::map<QString, bool> seen_; // set-aside name: whether it waits
};

} // namespace quelmar::update
