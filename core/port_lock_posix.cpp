#include "core/port_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace quelmar::core {

namespace {

constexpr const char* kFolderName = "quelmar-d115";

// The whole file, for writing: the lock of an open file description (not
// the process's), so a second open in this process conflicts too, and the
// kernel drops it when the last descriptor closes, a crash included.
struct flock wholeFile(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    return range;
}

bool folderFits(const std::string& path, std::string& error) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISLNK(status.st_mode) || !S_ISDIR(status.st_mode)) {
        error = path + ": not a directory";
        return false;
    }
    if (status.st_uid != ::geteuid()) {
        error = path + ": owned by another user";
        return false;
    }
    // Another user able to write here could plant a lock file of their own.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = path + ": others may write into it";
        return false;
    }
    return true;
}

std::string lockPathNamed(const std::string& fileName, std::string& error) {
    const std::string folder = portLockFolder(error);
    return folder.empty() ? std::string() : folder + '/' + fileName;
}

// "PID PROGRAM", as the holder wrote it; an empty or half-written file
// gives an empty program.
LockHolder parseHolder(const std::string& text) {
    LockHolder holder;
    char* end = nullptr;
    const long pid = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != ' ')
        return holder;
    std::string program(end + 1);
    if (program.empty() || program.back() != '\n')
        return holder;
    program.pop_back();
    holder.pid = pid;
    holder.program = program;
    return holder;
}

LockHolder readHolder(int fd) {
    // The holder writes its name just after taking the lock: a look in
    // between finds the file empty, so look again for a little while.
    LockHolder holder;
    for (int attempt = 0; attempt < 20; ++attempt) {
        char buffer[512];
        const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
        if (got > 0) {
            holder = parseHolder(std::string(buffer, static_cast<std::size_t>(got)));
            if (!holder.program.empty())
                return holder;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return holder;
}

// Who holds the lock in the folder's file `fileName`.
std::optional<LockHolder> holderNamed(const std::string& fileName) {
    std::string error;
    const std::string path = lockPathNamed(fileName, error);
    if (path.empty())
        return std::nullopt;
    WriteFile file(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // Looked at, never taken: a probe that took it for an instant could
    // make another program starting then leave its controller alone.
    struct flock range = wholeFile(F_WRLCK);
    if (::fcntl(file.fd(), F_OFD_GETLK, &range) != 0 || range.l_type == F_UNLCK)
        return std::nullopt;
    return readHolder(file.fd());
}

} // namespace

void PortLock::release() {
    if (!file_.isOpen())
        return;
    // Still ours here: nobody reads a name that is no longer true.
    (void)::ftruncate(file_.fd(), 0);
    file_.close();
}

std::string portLockFolder(std::string& error) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && runtime[0] == '/' ? std::string(runtime) + '/' + kFolderName
                                                      : "/tmp/" + std::string(kFolderName) + '-' +
                                                            std::to_string(::geteuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = folder + ": " + std::strerror(errno);
        return {};
    }
    if (!folderFits(folder, error))
        return {};
    return folder;
}

PortLockAttempt takePortLock(const PortKey& port, const std::string& program) {
    PortLockAttempt attempt;
    const std::string path = lockPathNamed(port.fileName(), attempt.error);
    if (path.empty())
        return attempt;
    WriteFile file = openRegularForWriting(path, OpenMode::Append, attempt.error);
    if (!file.isOpen()) {
        attempt.error = path + ": " + attempt.error;
        return attempt;
    }
    struct flock range = wholeFile(F_WRLCK);
    if (::fcntl(file.fd(), F_OFD_SETLK, &range) != 0) {
        if (errno != EAGAIN && errno != EACCES) {
            attempt.error = path + ": " + std::strerror(errno);
            return attempt;
        }
        attempt.state = PortLockState::Held;
        attempt.holder = readHolder(file.fd());
        return attempt;
    }
    const std::string text = std::to_string(::getpid()) + ' ' + program + '\n';
    std::string ignored;
    // A name that cannot be written leaves the lock as good: only the
    // message of the next one to look lacks it.
    if (::ftruncate(file.fd(), 0) == 0)
        (void)writeWhole(file.fd(), text.data(), text.size(), ignored);
    attempt.state = PortLockState::Taken;
    attempt.lock = PortLock(std::move(file));
    return attempt;
}

std::optional<LockHolder> portLockHolder(const PortKey& port) {
    return holderNamed(port.fileName());
}

std::vector<std::string> portLocksHeld() {
    std::vector<std::string> held;
    std::string error;
    const std::string folder = portLockFolder(error);
    if (folder.empty())
        return held;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return held;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || portFileName(name) != name)
            continue;
        if (holderNamed(name))
            held.push_back(name);
    }
    ::closedir(dir);
    return held;
}

} // namespace quelmar::core
