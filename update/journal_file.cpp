#include "update/journal_file.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmar::update::journal_file {

namespace {

// The longest entry file: header, port, IDs, time, serial and 64 bytes in hex.
constexpr std::size_t kMaxFileSize = 1024;

Read typeOf(mode_t mode) {
    if (S_ISREG(mode))
        return Read::Text;
    if (S_ISDIR(mode))
        return Read::Folder;
    if (S_ISLNK(mode))
        return Read::Link;
    return Read::Special;
}

} // namespace

ListedEntry::Kind kindOf(const QString& name) {
    // save() names its temporary file after the entry, with mkostemp's six
    // letters or digits.
    static const QRegularExpression temporary(QStringLiteral("\\.new-[A-Za-z0-9]{6}$"));
    if (name.startsWith(kAsidePrefix))
        return ListedEntry::Kind::SetAside;
    if (!name.startsWith(kEntryPrefix))
        return ListedEntry::Kind::Other;
    return temporary.match(name).hasMatch() ? ListedEntry::Kind::Temporary
                                            : ListedEntry::Kind::Entry;
}

int openFolder(int dirFd, const QString& name) {
    return ::openat(dirFd, QFile::encodeName(name).constData(),
                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Only a regular file is read: a FIFO named like an entry would block the
// caller, and a link could point anywhere.
Read readSmall(int dirFd, const QString& name, std::string& text, std::string& error) {
    const QByteArray encoded = QFile::encodeName(name);
    const int fd =
        ::openat(dirFd, encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        const int failure = errno;
        if (failure == ENOENT || failure == ENOTDIR)
            return Read::Missing;
        // A link, or what cannot even be opened (a socket): say which.
        struct stat status {};
        if (::fstatat(dirFd, encoded.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISREG(status.st_mode))
            return typeOf(status.st_mode);
        error = std::strerror(failure);
        return Read::CannotRead;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const Read type = typeOf(status.st_mode);
        ::close(fd);
        return type == Read::Text ? Read::CannotRead : type;
    }
    char buffer[kMaxFileSize + 1];
    std::size_t size = 0;
    int failure = 0;
    while (size < sizeof buffer) {
        const ssize_t n = ::read(fd, buffer + size, sizeof buffer - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failure = errno;
        if (n <= 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failure != 0) {
        error = std::strerror(failure);
        return Read::CannotRead;
    }
    if (size > kMaxFileSize)
        return Read::TooLarge;
    text.assign(buffer, size);
    return Read::Text;
}

bool readNames(int fd, std::vector<std::string>& names, std::string& error) {
    // A copy of its own, which closedir() closes: the caller's stays open.
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
    if (dir == nullptr) {
        error = std::strerror(errno);
        if (copy >= 0)
            ::close(copy);
        return false;
    }
    errno = 0;
    while (const dirent* item = ::readdir(dir)) {
        const std::string name = item->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
        errno = 0;
    }
    const int failure = errno;
    ::closedir(dir);
    if (failure != 0) {
        error = std::strerror(failure);
        return false;
    }
    std::sort(names.begin(), names.end());
    return true;
}

ListedEntry listed(int dirFd, const QString& name, ListedEntry::Kind kind) {
    ListedEntry item;
    item.fileName = name;
    item.kind = kind;
    if (kind == ListedEntry::Kind::Other) {
        item.problem = ListedEntry::Problem::NotJournalName;
        return item;
    }
    std::string text;
    switch (readSmall(dirFd, name, text, item.error)) {
    case Read::Text:
        item.entry = KeepBlockJournal::parse(text);
        if (!item.entry)
            item.problem = ListedEntry::Problem::NotAnEntry;
        break;
    case Read::Missing: // gone since the folder was read
    case Read::CannotRead:
        item.problem = ListedEntry::Problem::CannotRead;
        break;
    case Read::Folder:
        item.problem = ListedEntry::Problem::Folder;
        break;
    case Read::Link:
        item.problem = ListedEntry::Problem::Link;
        break;
    case Read::Special:
        item.problem = ListedEntry::Problem::Special;
        break;
    case Read::TooLarge:
        item.problem = ListedEntry::Problem::TooLarge;
        break;
    }
    if (item.problem == ListedEntry::Problem::CannotRead && item.error.empty())
        item.error = std::strerror(ENOENT);
    return item;
}

} // namespace quelmar::update::journal_file
