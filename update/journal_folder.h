// The journal's folders as the system has them, below journal_file and
// KeepBlockJournal: an open folder, each file of it read without following
// a link or blocking on a FIFO, its names, a file moved from one folder to
// another never over a third, and an entry saved whole and on the disk.
// One file per platform: journal_folder_posix.cpp (a folder's descriptor
// and the *at calls, so that a folder renamed meanwhile is still the one
// read) and journal_folder_windows.cpp (the folder's path, where a reparse
// point is refused as a link is, FlushFileBuffers and MoveFileExW).
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelmar::update {

// What reading a file found.
enum class JournalRead { Text, Missing, Folder, Link, Special, CannotRead, TooLarge };

class JournalFolder {
public:
    // Where a name is a whole path, taken as the current folder takes it.
    static JournalFolder current();
    // The folder at `path`; not open, with `missing` when nothing is there,
    // else with the system's words in `error`.
    static JournalFolder open(const QString& path, bool& missing, std::string& error);

    JournalFolder() = default;
    ~JournalFolder();
    JournalFolder(JournalFolder&& other) noexcept;
    JournalFolder& operator=(JournalFolder&& other) noexcept;
    JournalFolder(const JournalFolder&) = delete;
    JournalFolder& operator=(const JournalFolder&) = delete;

    bool isOpen() const;

    // The folder `name` in this one, not reached through a link; not open
    // when there is none.
    JournalFolder folder(const QString& name) const;
    // Makes the folder `name` in this one; one that is there already stays.
    void makeFolder(const QString& name) const;

    // Reads the regular file `name` of at most `limit` bytes. `error` gets
    // the system's reason for CannotRead.
    JournalRead readSmall(const QString& name, std::size_t limit, std::string& text,
                          std::string& error) const;
    // The names in the folder, sorted; false with the system's reason when
    // they cannot all be read.
    bool readNames(std::vector<QString>& names, std::string& error) const;

    enum class Move { Moved, Taken, Failed };
    // Moves the file `name` into `to` as `as`, never over another file:
    // Taken when `as` is there already; Failed with the system's words.
    Move moveInto(const QString& name, const JournalFolder& to, const QString& as,
                  std::string& error) const;

private:
    std::intptr_t fd_ = -1; // a descriptor on Linux
    QString path_;          // the path on Windows
};

// The folder at `path` can be searched and written to.
bool journalFolderUsable(const QString& path);

// Writes `text` as the whole new file `path` of `folder`: a temporary file
// beside it ("NAME.new-XXXXXX"), on the disk, renamed over it, the rename on
// the disk too. False with the reason in `error`.
bool saveJournalFile(const QString& folder, const QString& path, const std::string& text,
                     std::string& error);

// Removes the file `path` itself (a link, not what it leads to); true when
// it is gone, or was never there.
bool removeJournalFile(const QString& path);

// When the file `path` itself was last changed, in seconds since 1970;
// nullopt when it cannot be told.
std::optional<std::int64_t> journalFileModified(const QString& path);

} // namespace quelmar::update
