#include "update/journal_folder.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmar::update {

namespace {

JournalRead typeOf(mode_t mode) {
    if (S_ISREG(mode))
        return JournalRead::Text;
    if (S_ISDIR(mode))
        return JournalRead::Folder;
    if (S_ISLNK(mode))
        return JournalRead::Link;
    return JournalRead::Special;
}

std::string osError(const char* what, const QString& path) {
    return std::string(what) + " " + path.toStdString() + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Only the VM test's power-cut control builds with QUELMAR_JOURNAL_SKIP_SYNC,
// to see the entry lost without its syncs.
int syncToDisk(int fd) {
#ifdef QUELMAR_JOURNAL_SKIP_SYNC
    static_cast<void>(fd);
    return 0;
#else
    return ::fsync(fd);
#endif
}

int descriptor(std::intptr_t fd) {
    return static_cast<int>(fd);
}

} // namespace

JournalFolder JournalFolder::current() {
    JournalFolder folder;
    folder.fd_ = AT_FDCWD;
    return folder;
}

JournalFolder JournalFolder::open(const QString& path, bool& missing, std::string& error) {
    JournalFolder folder;
    folder.fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    missing = folder.fd_ < 0 && errno == ENOENT;
    if (folder.fd_ < 0)
        error = std::strerror(errno);
    return folder;
}

JournalFolder::~JournalFolder() {
    if (fd_ >= 0)
        ::close(descriptor(fd_));
}

JournalFolder::JournalFolder(JournalFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

JournalFolder& JournalFolder::operator=(JournalFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(descriptor(fd_));
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

bool JournalFolder::isOpen() const {
    return fd_ >= 0 || fd_ == AT_FDCWD;
}

JournalFolder JournalFolder::folder(const QString& name) const {
    JournalFolder folder;
    folder.fd_ = ::openat(descriptor(fd_), QFile::encodeName(name).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return folder;
}

void JournalFolder::makeFolder(const QString& name) const {
    (void)::mkdirat(descriptor(fd_), QFile::encodeName(name).constData(), 0777);
}

// Only a regular file is read: a FIFO named like an entry would block the
// caller, and a link could point anywhere.
JournalRead JournalFolder::readSmall(const QString& name, std::size_t limit, std::string& text,
                                     std::string& error) const {
    const int dirFd = descriptor(fd_);
    const QByteArray encoded = QFile::encodeName(name);
    const int fd =
        ::openat(dirFd, encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        const int failure = errno;
        if (failure == ENOENT || failure == ENOTDIR)
            return JournalRead::Missing;
        // A link, or what cannot even be opened (a socket): say which.
        struct stat status {};
        if (::fstatat(dirFd, encoded.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISREG(status.st_mode))
            return typeOf(status.st_mode);
        error = std::strerror(failure);
        return JournalRead::CannotRead;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const JournalRead type = typeOf(status.st_mode);
        ::close(fd);
        return type == JournalRead::Text ? JournalRead::CannotRead : type;
    }
    std::string buffer(limit + 1, '\0');
    std::size_t size = 0;
    int failure = 0;
    while (size < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + size, buffer.size() - size);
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
        return JournalRead::CannotRead;
    }
    if (size > limit)
        return JournalRead::TooLarge;
    text.assign(buffer.data(), size);
    return JournalRead::Text;
}

bool JournalFolder::readNames(std::vector<QString>& names, std::string& error) const {
    // A copy of its own, which closedir() closes: the caller's stays open.
    const int copy = ::fcntl(descriptor(fd_), F_DUPFD_CLOEXEC, 0);
    DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
    if (dir == nullptr) {
        error = std::strerror(errno);
        if (copy >= 0)
            ::close(copy);
        return false;
    }
    std::vector<std::string> raw;
    errno = 0;
    while (const dirent* item = ::readdir(dir)) {
        const std::string name = item->d_name;
        if (name != "." && name != "..")
            raw.push_back(name);
        errno = 0;
    }
    const int failure = errno;
    ::closedir(dir);
    if (failure != 0) {
        error = std::strerror(failure);
        return false;
    }
    std::sort(raw.begin(), raw.end());
    for (const std::string& name : raw)
        names.push_back(QFile::decodeName(name.c_str()));
    return true;
}

JournalFolder::Move JournalFolder::moveInto(const QString& name, const JournalFolder& to,
                                            const QString& as, std::string& error) const {
    if (::renameat2(descriptor(fd_), QFile::encodeName(name).constData(), descriptor(to.fd_),
                    QFile::encodeName(as).constData(), RENAME_NOREPLACE) == 0)
        return Move::Moved;
    if (errno == EEXIST)
        return Move::Taken;
    error = std::strerror(errno);
    return Move::Failed;
}

bool journalFolderUsable(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return ::access(name.constData(), W_OK | X_OK) == 0;
}

bool saveJournalFile(const QString& folder, const QString& path, const std::string& text,
                     std::string& error) {
    // A name of its own: two programs saving at once must not share it.
    QByteArray tempName = QFile::encodeName(path + QStringLiteral(".new-XXXXXX"));
    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    const QString temporary = QFile::decodeName(tempName);
    if (fd < 0) {
        error = osError("cannot write", temporary);
        return false;
    }
    // The entry must be on the disk before ERASE: a power loss right after
    // it must still find the bytes.
    bool written = writeAll(fd, text) && syncToDisk(fd) == 0;
    // A close that succeeds leaves errno as the failed write set it.
    written = ::close(fd) == 0 && written;
    if (!written) {
        error = osError("cannot write", temporary);
        ::unlink(tempName.constData());
        return false;
    }
    if (::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
        error = osError("cannot rename to", path);
        ::unlink(tempName.constData());
        return false;
    }
    // The rename itself lives in the directory.
    const int dirFd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || syncToDisk(dirFd) != 0) {
        error = osError("cannot sync", folder);
        if (dirFd >= 0)
            ::close(dirFd);
        return false;
    }
    ::close(dirFd);
    return true;
}

bool removeJournalFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

std::optional<std::int64_t> journalFileModified(const QString& path) {
    // The file itself, not what a link points to.
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(status.st_mtime);
}

} // namespace quelmar::update
