// The journal folder as `journal` lists it, and a file of it taken by name.
#include "update/journal_file.h"
#include "update/keep_block_journal.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace quelmar::update {

JournalListing KeepBlockJournal::listing() const {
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
        listing.files.push_back(journal_file::listed(fd, name, journal_file::kindOf(name)));
    }
    ::close(fd);
    return listing;
}

std::optional<JournalEntry> KeepBlockJournal::named(const QString& fileName,
                                                    std::string& error) const {
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QStringLiteral("..")) ||
        journal_file::kindOf(fileName) == ListedEntry::Kind::Other) {
        error = "not the name of a journal entry: " + fileName.toStdString();
        return std::nullopt;
    }
    std::string text;
    std::string readError;
    switch (journal_file::readSmall(AT_FDCWD, directory_ + '/' + fileName, text, readError)) {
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
