// One file of the journal folder, below KeepBlockJournal: what its name makes
// it, and its text, read without following a link or blocking on a FIFO.
#pragma once

#include "update/journal_folder.h"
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
using Read = JournalRead;

// The longest entry file: header, port, IDs, time, serial and 64 bytes in hex.
inline constexpr std::size_t kMaxFileSize = 1024;

// Reads the entry-sized regular file `name` of `folder` (JournalFolder::current() for a
// path). `error` gets the system's reason for CannotRead.
Read readSmall(const JournalFolder& folder, const QString& name, std::string& text,
               std::string& error);

// The file `name` of `folder` as `journal` lists it, read when its name is
// the journal's.
ListedEntry listed(const JournalFolder& folder, const QString& name, ListedEntry::Kind kind);

} // namespace quelmar::update::journal_file
