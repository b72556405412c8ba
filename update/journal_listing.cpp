// The journal folder as `journal` lists it, and a file of it taken by name.
#include "update/journal_file.h"
#include "update/keep_block_journal.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace quelmar::update {

namespace {

using journal_file::kRetiredFolder;

// The retired copies, after the folder's own files: each as "retired/NAME".
void listRetired(int dirFd, std::vector<ListedEntry>& files) {
    const int fd = journal_file::openFolder(dirFd, kRetiredFolder);
    if (fd < 0)
        return; // none yet, or no folder: then listed as a file of its own
    std::vector<std::string> names;
    ListedEntry unreadable;
    if (!journal_file::readNames(fd, names, unreadable.error)) {
        unreadable.fileName = kRetiredFolder + QLatin1Char('/');
        unreadable.kind = ListedEntry::Kind::Retired;
        unreadable.problem = ListedEntry::Problem::CannotRead;
        files.push_back(std::move(unreadable));
    }
    for (const std::string& raw : names) {
        ListedEntry item =
            journal_file::listed(fd, QFile::decodeName(raw.c_str()), ListedEntry::Kind::Retired);
        item.fileName = kRetiredFolder + QLatin1Char('/') + item.fileName;
        files.push_back(std::move(item));
    }
    ::close(fd);
}

bool isRetiredFolder(int dirFd, const QString& name) {
    if (name != kRetiredFolder)
        return false;
    const int fd = journal_file::openFolder(dirFd, name);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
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
    const int fd =
        ::open(QFile::encodeName(directory_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // Not there yet: nothing was ever saved. Anything else (a file in
        // its place or on its path, no permission) hides what it may hold.
        if (errno != ENOENT) {
            listing.folder = JournalListing::Folder::Unreadable;
            listing.error = std::strerror(errno);
        }
        return listing;
    }
    std::vector<std::string> names;
    if (!journal_file::readNames(fd, names, listing.error)) {
        ::close(fd);
        listing.folder = JournalListing::Folder::Unreadable;
        return listing;
    }
    listing.folder = JournalListing::Folder::Read;
    for (const std::string& raw : names) {
        const QString name = QFile::decodeName(raw.c_str());
        if (!isRetiredFolder(fd, name))
            listing.files.push_back(journal_file::listed(fd, name, journal_file::kindOf(name)));
    }
    if (withRetired)
        listRetired(fd, listing.files);
    ::close(fd);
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
    const int fd =
        ::open(QFile::encodeName(directory_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int folder = retired && fd >= 0 ? journal_file::openFolder(fd, kRetiredFolder) : fd;
    std::string text;
    std::string readError;
    const journal_file::Read read = folder < 0
                                        ? journal_file::Read::Missing
                                        : journal_file::readSmall(folder, name, text, readError);
    if (folder != fd && folder >= 0)
        ::close(folder);
    if (fd >= 0)
        ::close(fd);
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
