#include "core/safe_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace quelmar::core {

namespace {

constexpr const char* kLinkRefusal = "it is a symbolic link";
constexpr const char* kNotRegularRefusal = "it is not a regular file";

// What an open descriptor leads to is a regular file; false with the
// reason otherwise.
bool isRegularFile(int fd, std::string& error) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = kNotRegularRefusal;
        return false;
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What the effective user may do, as an open would find it.
bool mayAccess(const std::string& path, int how, std::string& error) {
    if (::faccessat(AT_FDCWD, path.c_str(), how, AT_EACCESS) == 0)
        return true;
    error = std::strerror(errno);
    return false;
}

// What stands at `path`, in the words the opens give: `exists` tells
// whether anything does; false with the reason when it is no regular file.
bool regularOrMissing(const std::string& path, struct stat& status, bool& exists,
                      std::string& error) {
    exists = ::lstat(path.c_str(), &status) == 0;
    if (!exists) {
        if (errno == ENOENT)
            return true;
        error = std::strerror(errno);
        return false;
    }
    if (S_ISLNK(status.st_mode))
        error = kLinkRefusal;
    else if (S_ISDIR(status.st_mode))
        error = std::strerror(EISDIR);
    else if (!S_ISREG(status.st_mode))
        error = kNotRegularRefusal;
    else
        return true;
    return false;
}

bool replaceableAt(const std::string& path, struct stat& status, bool& exists, std::string& error) {
    return regularOrMissing(path, status, exists, error) &&
           mayAccess(folderOf(path), W_OK | X_OK, error);
}

// A name beside `path` that nothing else uses yet, for the new file.
std::string besideName(const std::string& path) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name = path + '.';
    for (int i = 0; i < 6; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

} // namespace

WriteFile::~WriteFile() {
    close();
}

WriteFile::WriteFile(WriteFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

WriteFile& WriteFile::operator=(WriteFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void WriteFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

WriteFile openRegularForWriting(const std::string& path, OpenMode mode, std::string& error) {
    // O_NONBLOCK: opening a FIFO without a reader would otherwise wait for
    // one. O_TRUNC is left for after the check, so that nothing but a
    // regular file is ever cut.
    int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    // An appended file is read too: its end tells whether a line was cut.
    flags |= mode == OpenMode::Append ? O_RDWR | O_APPEND : O_WRONLY;
    // 0666 less the umask, as any file a user's program creates.
    WriteFile file(::open(path.c_str(), flags, 0666));
    if (!file.isOpen()) {
        // O_NOFOLLOW says ELOOP for a final link; a FIFO without a reader ENXIO.
        if (errno == ELOOP)
            error = kLinkRefusal;
        else if (errno == ENXIO)
            error = kNotRegularRefusal;
        else
            error = std::strerror(errno);
        return {};
    }
    if (!isRegularFile(file.fd(), error))
        return {};
    if (mode == OpenMode::Truncate && ::ftruncate(file.fd(), 0) != 0) {
        error = std::strerror(errno);
        return {};
    }
    // Writes to a regular file may block as they always do.
    const int statusFlags = ::fcntl(file.fd(), F_GETFL);
    if (statusFlags < 0 || ::fcntl(file.fd(), F_SETFL, statusFlags & ~O_NONBLOCK) != 0) {
        error = std::strerror(errno);
        return {};
    }
    return file;
}

bool checkWritable(const std::string& path, OpenMode mode, std::string& error) {
    struct stat status {};
    bool exists = false;
    if (!regularOrMissing(path, status, exists, error))
        return false;
    if (!exists)
        return mayAccess(folderOf(path), W_OK | X_OK, error);
    return mayAccess(path, mode == OpenMode::Append ? R_OK | W_OK : W_OK, error);
}

bool checkReplaceable(const std::string& path, std::string& error) {
    struct stat status {};
    bool exists = false;
    return replaceableAt(path, status, exists, error);
}

ReplaceResult replaceRegularFile(const std::string& path, const void* data, std::size_t size,
                                 std::string& error) {
    struct stat existing {};
    bool exists = false;
    if (!replaceableAt(path, existing, exists, error))
        return ReplaceResult::Refused;
    std::string newName;
    WriteFile file;
    // O_EXCL with O_NOFOLLOW: never a file or a link that stood there before.
    for (int attempt = 0; attempt < 100 && !file.isOpen(); ++attempt) {
        newName = besideName(path);
        file = WriteFile(
            ::open(newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file.isOpen() && errno != EEXIST)
            break;
    }
    if (!file.isOpen()) {
        error = std::strerror(errno);
        return ReplaceResult::Refused;
    }
    const auto discard = [&](ReplaceResult result) {
        file.close();
        ::unlink(newName.c_str());
        return result;
    };
    if (exists && ::fchmod(file.fd(), existing.st_mode & 0777) != 0) {
        error = std::strerror(errno);
        return discard(ReplaceResult::WriteFailed);
    }
    if (!writeWhole(file.fd(), data, size, error))
        return discard(ReplaceResult::WriteFailed);
    if (::fsync(file.fd()) != 0) {
        error = std::strerror(errno);
        return discard(ReplaceResult::WriteFailed);
    }
    // What stands at the path may have changed while the bytes went out.
    if (!replaceableAt(path, existing, exists, error))
        return discard(ReplaceResult::Refused);
    if (::rename(newName.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        return discard(ReplaceResult::WriteFailed);
    }
    file.close();
    // The rename itself reaches the disk with the folder's entry.
    if (const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return ReplaceResult::Replaced;
}

ReadFile::~ReadFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

ReadFile::ReadFile(ReadFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ReadFile& ReadFile::operator=(ReadFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ReadFile openRegularForReading(const std::string& path, std::string& error) {
    // O_NONBLOCK: a FIFO would otherwise wait for a writer.
    ReadFile file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen()) {
        error = errno == ELOOP ? kLinkRefusal : std::strerror(errno);
        return {};
    }
    if (!isRegularFile(file.fd(), error))
        return {};
    return file;
}

bool writeWhole(int fd, const void* data, std::size_t size, std::string& error,
                std::size_t* written) {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    const auto report = [&] {
        if (written)
            *written = done;
    };
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = std::strerror(errno);
            report();
            return false;
        }
        if (n == 0) {
            error = std::strerror(ENOSPC);
            report();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    report();
    return true;
}

bool syncToDisk(int fd, std::string& error) {
    if (::fsync(fd) == 0)
        return true;
    error = std::strerror(errno);
    return false;
}

bool readLastByte(int fd, char& byte) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_size == 0)
        return false;
    return ::pread(fd, &byte, 1, status.st_size - 1) == 1;
}

} // namespace quelmar::core
