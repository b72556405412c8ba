// The journal folder as `journal` lists it, and a file of it taken by name.
#include "update/journal_file.h"
#include "update/keep_block_journal.h"

#include <algorithm>

namespace quelmar::update {

namespace {

using journal_file::kRetiredFolder;

// The retired copies, after the folder's own files: each as "retired/NAME".
void listRetired(const JournalFolder& journal, std::vector<ListedEntry>& files) {
    const JournalFolder folder = journal.folder(kRetiredFolder);
    if (!folder.isOpen())
        return; // none yet, or no folder: then listed as a file of its own
    std::vector<QString> names;
    ListedEntry unreadable;
    if (!folder.readNames(names, unreadable.error)) {
        unreadable.fileName = kRetiredFolder + QLatin1Char('/');
        unreadable.kind = ListedEntry::Kind::Retired;
        unreadable.problem = ListedEntry::Problem::CannotRead;
        files.push_back(std::move(unreadable));
    }
    for (const QString& name : names) {
        ListedEntry item = journal_file::listed(folder, name, ListedEntry::Kind::Retired);
        item.fileName = kRetiredFolder + QLatin1Char('/') + item.fileName;
        files.push_back(std::move(item));
    }
}

bool isRetiredFolder(const JournalFolder& journal, const QString& name) {
    return name == kRetiredFolder && journal.folder(name).isOpen();
}

} // namespace

bool waitsForItsUnit(const ListedEntry& listed) {
    return listed.kind == ListedEntry::Kind::SetAside && listed.entry &&
           !isErased(listed.entry->bytes);
}

int copiesWaiting(const std::vector<ListedEntry>& files) {
    return static_cast<int>(std::count_if(files.begin(), files.end(), waitsForItsUnit));
}

JournalListing KeepBlockJournal::listing(bool withRetired) const {
    JournalListing listing;
    bool missing = false;
    std::string error;
    const JournalFolder folder = JournalFolder::open(directory_, missing, error);
    if (!folder.isOpen()) {
        // Not there yet: nothing was ever saved. Anything else (a file in
        // its place or on its path, no permission) hides what it may hold.
        if (!missing) {
            listing.folder = JournalListing::Folder::Unreadable;
            listing.error = error;
        }
        return listing;
    }
    std::vector<QString> names;
    if (!folder.readNames(names, listing.error)) {
        listing.folder = JournalListing::Folder::Unreadable;
        return listing;
    }
    listing.folder = JournalListing::Folder::Read;
    for (const QString& name : names) {
        if (!isRetiredFolder(folder, name))
            listing.files.push_back(journal_file::listed(folder, name, journal_file::kindOf(name)));
    }
    if (withRetired)
        listRetired(folder, listing.files);
    return listing;
}

std::optional<JournalEntry> KeepBlockJournal::named(const QString& fileName,
                                                    std::string& error) const {
    const QString retiredPrefix = kRetiredFolder + QLatin1Char('/');
    const bool retired = fileName.startsWith(retiredPrefix);
    const QString name = retired ? fileName.mid(retiredPrefix.size()) : fileName;
    if (name.contains(QLatin1Char('/')) || name.contains(QStringLiteral("..")) ||
        journal_file::kindOf(name) == ListedEntry::Kind::Other) {
        error = "not the name of a journal entry: " + fileName.toStdString();
        return std::nullopt;
    }
    bool missing = false;
    std::string openError;
    const JournalFolder journal = JournalFolder::open(directory_, missing, openError);
    const JournalFolder retiredFolder =
        retired && journal.isOpen() ? journal.folder(kRetiredFolder) : JournalFolder();
    const JournalFolder& folder = retired ? retiredFolder : journal;
    std::string text;
    std::string readError;
    const journal_file::Read read = !folder.isOpen()
                                        ? journal_file::Read::Missing
                                        : journal_file::readSmall(folder, name, text, readError);
    switch (read) {
    case journal_file::Read::Missing:
        error = "no such entry in " + directory_.toStdString() + ": " + fileName.toStdString();
        return std::nullopt;
    case journal_file::Read::Text:
        break;
    default:
        error = "not a regular file that can be read: " + fileName.toStdString();
        return std::nullopt;
    }
    auto entry = parse(text);
    if (!entry)
        error = "not a keep block entry: " + fileName.toStdString();
    return entry;
}

} // namespace quelmar::update
