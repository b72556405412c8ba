#include "core/safe_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace quelmar::core {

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
            error = "it is a symbolic link";
        else if (errno == ENXIO)
            error = "it is not a regular file";
        else
            error = std::strerror(errno);
        return {};
    }
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) {
        error = std::strerror(errno);
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        error = "it is not a regular file";
        return {};
    }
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
        error = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return {};
    }
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) {
        error = std::strerror(errno);
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        error = "it is not a regular file";
        return {};
    }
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

} // namespace quelmar::core
