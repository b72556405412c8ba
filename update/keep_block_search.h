// A unit's keep block found by its serial number, for a unit that failed
// after ERASE on one station and is given its bytes back on another: in the
// journal's files here and in the records of results files, this station's
// or collected from others. Results files come from outside: each is opened
// as a user-named file (a regular file, no final link), read line by line
// with a bound on a line's length, and every record is parsed strictly.
#pragma once

#include "update/keep_block_journal.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace quelmar::update {

// One place a unit's keep block was found.
struct KeepBlockSource {
    // A journal file's name, or a results file's path and line ("r.jsonl:12").
    QString where;
    std::string journalFile; // the journal file's name; empty for a record
    JournalEntry entry;      // its port empty for a record
};

struct KeepBlockSearch {
    enum class Result {
        Found,        // one block: blocks.front()
        NoneFound,    // no journal file and no record of the serial number
        Several,      // different blocks, one source of each in `blocks`
        OnlyErased,   // every match holds erased bytes; blocks.front() is one
        FileUnusable, // `file` cannot be read: `reason`
    };
    Result result = Result::NoneFound;
    std::vector<KeepBlockSource> blocks;
    QString file;
    QString reason;
};

// A record line longer than this is no record of ours, and is skipped.
inline constexpr std::size_t kLongestRecordLine = 64 * 1024;

// Matches are entries and records whose serial number is `serial` exactly;
// those holding the same bytes are one, the first found kept (the journal's
// before the records', in the order of `recordsFiles`); erased ones count
// only when there is nothing else.
KeepBlockSearch findKeepBlock(const std::string& serial, const KeepBlockJournal& journal,
                              const QStringList& recordsFiles);

} // namespace quelmar::update
