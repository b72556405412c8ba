// Retiring the set-aside copies an update has made needless.
#include "update/journal_file.h"
#include "update/keep_block_journal.h"

#include <QStringList>

#include <algorithm>

namespace quelmar::update {

namespace {

using journal_file::kRetiredFolder;

// Whether `listed` holds the bytes `bytes` of the unit `serial`: then that
// unit, verified with them at 0x3A00, holds them itself.
bool heldByUnit(const ListedEntry& listed, const std::string& serial,
                std::span<const std::uint8_t> bytes) {
    return waitsForItsUnit(listed) && listed.entry->serial == serial &&
           std::equal(bytes.begin(), bytes.end(), listed.entry->bytes.begin(),
                      listed.entry->bytes.end());
}

// Moves `name` of `from` into `to` under its own name (a count added when
// taken), never over another file.
bool moveInto(const JournalFolder& from, const JournalFolder& to, const QString& name,
              QString& movedAs) {
    std::string error;
    for (int n = 0; n < 100; ++n) {
        movedAs = n == 0 ? name : name + '.' + QString::number(n);
        switch (from.moveInto(name, to, movedAs, error)) {
        case JournalFolder::Move::Moved:
            return true;
        case JournalFolder::Move::Taken:
            continue;
        case JournalFolder::Move::Failed:
            return false;
        }
    }
    return false;
}

} // namespace

std::vector<EntrySetAside> KeepBlockJournal::retire(const std::string& serial,
                                                    std::span<const std::uint8_t> bytes) const {
    std::vector<EntrySetAside> retired;
    // Without a serial number nothing tells that the unit is the copy's:
    // another unit may have been given those bytes by hand.
    if (serial.empty() || bytes.size() != kBlockSize)
        return retired;
    bool missing = false;
    std::string error;
    const JournalFolder folder = JournalFolder::open(directory_, missing, error);
    if (!folder.isOpen())
        return retired;
    std::vector<QString> names;
    QStringList needless;
    if (folder.readNames(names, error)) {
        for (const QString& name : names) {
            if (journal_file::kindOf(name) == ListedEntry::Kind::SetAside &&
                heldByUnit(journal_file::listed(folder, name, ListedEntry::Kind::SetAside), serial,
                           bytes))
                needless << name;
        }
    }
    if (!needless.isEmpty()) {
        folder.makeFolder(kRetiredFolder);
        const JournalFolder to = folder.folder(kRetiredFolder);
        for (const QString& name : needless) {
            QString movedAs;
            if (to.isOpen() && moveInto(folder, to, name, movedAs))
                retired.push_back(
                    {directory_ + '/' + name, directory_ + '/' + kRetiredFolder + '/' + movedAs});
        }
    }
    return retired;
}

} // namespace quelmar::update
