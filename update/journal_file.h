// One file of the journal folder, below KeepBlockJournal: what its name makes
// it, and its text, read without following a link or blocking on a FIFO.
#pragma once

#include "update/keep_block_journal.h"

#include <QString>

#include <string>
#include <vector>

namespace quelmar::update::journal_file {

inline const QString kEntryPrefix = QStringLiteral("keep-block-");
inline const QString kAsidePrefix = QStringLiteral("aside-keep-block-");
// The folder of retired copies, within the journal's.
inline const QString kRetiredFolder = QStringLiteral("retired");

// What the name makes a file; the kinds of a top-level name (Retired is the
// folder's, not the name's).
ListedEntry::Kind kindOf(const QString& name);

// What reading a file found.
enum class Read { Text, Missing, Folder, Link, Special, CannotRead, TooLarge };

// The folder `name` of the open folder `dirFd`, opened without following a
// link; -1 with errno set when there is none.
int openFolder(int dirFd, const QString& name);

// Reads the regular file `name` of the open folder `dirFd` (AT_FDCWD for a
// path). `error` gets the system's reason for CannotRead.
Read readSmall(int dirFd, const QString& name, std::string& text, std::string& error);

// The names in the open folder `fd`, sorted; false
// with the system's reason when they cannot all be read.
bool readNames(int fd, std::vector<std::string>& names, std::string& error);

// The file `name` of `dirFd` as `journal` lists it, read when its name is
// the journal's.
ListedEntry listed(int dirFd, const QString& name, ListedEntry::Kind kind);

} // namespace quelmar::update::journal_file
