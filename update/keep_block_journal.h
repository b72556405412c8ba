// The controller's own 64 bytes, kept on disk from just before ERASE until
// the verify has passed. Once ERASE is out they exist nowhere else; an update
// that dies before writing them back leaves an erased block that the next
// update would otherwise take for the device's own.
//
// One file per USB port, `keep-block-<port>` in the state directory, written
// atomically and synced before ERASE. Text, one field a line:
//   quelmar-d115 keep block 1
//   port 1-2.3
//   loader 3A52:B115
//   saved 1765792800
//   serial QD115-SN-00317429   (only when the unit listed one)
//   bytes 51 44 31 ... (64 two-digit hex bytes)
// `saved` is seconds since 1970 (UTC). `serial` is the unit's USB serial
// number (string 3), a space, '%' or a byte outside printable ASCII written
// as %XX; an entry without it is read as one of a unit with none known. Nothing here ever deletes
// an entry that may hold a controller's only copy of its bytes: one that must not be used or
// overwritten, and one older than timing::kJournalMaxAge when an update starts (sparing every
// controller present), is set aside as `aside-keep-block-<port>-<seconds>`, which is never restored
// from automatically or pruned, but stays there to be looked at and used by hand, until an update
// verifies those very bytes back on the unit of its serial number: then it is needless, and
// retire() moves it into `retired/`, still listed and never deleted.
#pragma once

#include "core/firmware_layout.h"

#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace quelmar::update {

using KeepBlockBytes = std::array<std::uint8_t, kBlockSize>;

struct JournalEntry {
    std::string port;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::int64_t savedAt = 0; // seconds since 1970
    KeepBlockBytes bytes{};
    std::string serial; // the unit's USB serial number; empty when unknown
};

// A file of the journal folder, as `journal` lists it: an entry, or what
// keeps it from being one.
struct ListedEntry {
    // What the file's name makes it.
    enum class Kind {
        Entry,     // keep-block-<port>: a port's entry
        SetAside,  // aside-keep-block-...: moved away, used only by name
        Temporary, // keep-block-<port>.new-XXXXXX: a save that never got to its rename
        Retired,   // retired/<set-aside name>: verified back on its unit
        Other,     // not a name of the journal's
    };
    // Why it holds no entry.
    enum class Problem {
        None,
        Folder,         // not a regular file, but a folder,
        Link,           // a symbolic link (never followed)
        Special,        // or a FIFO, socket or device
        CannotRead,     // `error` says why
        TooLarge,       // larger than any entry
        NotAnEntry,     // not in the entry's form (a temporary file: cut short)
        NotJournalName, // an Other file, never read
    };

    QString fileName; // within the folder; "retired/NAME" for a retired copy
    Kind kind = Kind::Other;
    std::optional<JournalEntry> entry; // nullopt: `problem` says why
    Problem problem = Problem::None;
    std::string error; // for CannotRead: the system's reason
};

// What `journal` shows: the folder's files, or why they cannot be told. A
// folder that is not there holds nothing; one that cannot be read may hold
// the only copy of a unit's bytes, and is never taken for an empty one.
struct JournalListing {
    enum class Folder { Read, Missing, Unreadable };
    Folder folder = Folder::Missing;
    std::string error; // for Unreadable: the system's reason
    std::vector<ListedEntry> files;
};

// A set-aside copy holding a unit's bytes that no update has yet verified
// back on that unit: what an operator still has to see to. An erased one
// holds nothing to give back, and a damaged one is listed as such.
bool waitsForItsUnit(const ListedEntry& listed);
int copiesWaiting(const std::vector<ListedEntry>& files);

// An entry that pruning set aside (or a copy retired): the file it was, and
// where it is now.
struct EntrySetAside {
    QString from;
    QString keptAs;
};

// What the journal holds for a port: nothing, an entry, or a file that is
// not one (unreadable, not a regular file, or not in the entry's form).
struct JournalLookup {
    enum class State { None, Valid, Damaged };
    State state = State::None;
    JournalEntry entry; // only for Valid
};

class KeepBlockJournal {
public:
    // The user's state folder (update/state_folder.h).
    static QString defaultDirectory();

    explicit KeepBlockJournal(QString directory = defaultDirectory());

    const QString& directory() const { return directory_; }
    // The folder exists, or is made now, and can be searched and written:
    // without it no entry can be saved, looked up or set aside.
    bool folderUsable() const;

    // Writes the entry for its port, replacing an older one: to a temporary
    // file, synced, renamed over the entry, then the directory synced. False
    // with the reason when any step fails; an older entry then stays.
    bool save(const JournalEntry& entry, std::string& error) const;
    // The entry for `port`; nullopt when there is none or it cannot be read.
    std::optional<JournalEntry> find(const std::string& port) const;
    // As find(), telling a damaged entry from none. Never blocks or follows
    // a link: only a regular file is read.
    JournalLookup lookup(const std::string& port) const;
    // Renames whatever is at the entry for `port` to a name of its own,
    // never over another file; `keptAs` gets the new path. False with the
    // reason when it cannot be moved: the entry then stays where it was.
    bool setAside(const std::string& port, std::int64_t now, QString& keptAs,
                  std::string& error) const;
    // Removes the entry for `port`; true when none is left.
    bool remove(const std::string& port) const;
    // Sets aside the ports' entries (never a temporary file, which nothing
    // restores from) older than timing::kJournalMaxAge, but those of
    // the ports in `keepPorts` (every controller present: one may have sat in
    // its loader for longer, and its entry is all that holds its bytes).
    // Old means old by the file's own time and by its `saved` field alike;
    // a time in the future, or a field that is missing or not positive, says
    // nothing, and an entry with no time to go by stays. Returns what it set
    // aside; an entry that cannot be moved stays where it is.
    std::vector<EntrySetAside> prune(std::int64_t now,
                                     const std::set<std::string>& keepPorts) const;

    // Every file of the folder, by name: nothing in it is hidden. Not the
    // retired folder's, which hold no unit's missing bytes.
    std::vector<ListedEntry> list() const { return listing(false).files; }
    // The same, saying whether the folder could be read, and after them the
    // retired copies, as "retired/NAME".
    JournalListing listing() const { return listing(true); }

    // Moves the set-aside copies that an update has just made needless into
    // the folder `retired`: those of the unit's USB serial number `serial`
    // (an empty one names no unit, and nothing moves) that hold `bytes`, now
    // verified on it at 0x3A00. Nothing else is moved, and nothing deleted.
    // Returns what moved; a copy that cannot be moved stays where it is.
    std::vector<EntrySetAside> retire(const std::string& serial,
                                      std::span<const std::uint8_t> bytes) const;
    // The entry, set-aside or temporary file called `fileName` within the
    // folder, or a retired copy as "retired/NAME". Only a plain name of such
    // a file is looked up (no other '/', no "..", no link, a regular file
    // only): nothing given from outside steers a read elsewhere.
    // nullopt with the reason when it is no such file or no entry.
    std::optional<JournalEntry> named(const QString& fileName, std::string& error) const;

    // The file name's key for a port (core::PortKey::fileName, or a name
    // read back), by the port lock's rule: a port's entry and lock share it.
    static std::string keyOf(const std::string& port);

    // The file's text and its parsing, for tests.
    static std::string format(const JournalEntry& entry);
    static std::optional<JournalEntry> parse(const std::string& text);

    // The path of the entry for `port`.
    QString entryPath(const std::string& port) const { return pathOf(port); }

private:
    JournalListing listing(bool withRetired) const;
    QString pathOf(const std::string& port) const;
    // Renames the file at `from` to `aside-<its name>-<now>` (a count added
    // when taken), never over another file.
    bool moveAside(const QString& from, std::int64_t now, QString& keptAs,
                   std::string& error) const;

    QString directory_;
};

// Seconds since 1970, now.
std::int64_t journalNow();

// True when every byte reads as erased flash.
bool isErased(std::span<const std::uint8_t> bytes);

} // namespace quelmar::update
