// The port's lock on Windows: LockFileEx on one byte of the port's file in
// %LOCALAPPDATA%\quelmar-d115\locks. The system drops the lock with the last
// handle, when the holder exits or is killed, so a lock is never stale. The
// byte lies far past the end, as a locked range cannot be read by others
// and the holder's name at the start must be. A handle's lock conflicts with
// another handle's in the same process too.
//
// The system has no way to look at a lock without taking it: a look takes
// it for an instant and lets it go. A taker that meets such a look tries
// again for a little while, so a look never passes for a holder.
#include "core/port_lock.h"

#include "core/windows_api.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace quelmar::core {

namespace {

constexpr const char* kFolderName = "quelmar-d115";
constexpr const char* kLocksName = "locks";
// The locked byte: far past any name written at the start.
constexpr DWORD kLockOffsetHigh = 0x40000000;
// How long a taker tries again when it meets another program's look.
constexpr auto kLookPasses = std::chrono::milliseconds(30);

HANDLE lockHandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

bool lockByte(HANDLE file, DWORD flags) {
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    return ::LockFileEx(file, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

void unlockByte(HANDLE file) {
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    ::UnlockFileEx(file, 0, 1, 0, &at);
}

// A folder of our own: it exists and is a folder, not a reparse point
// leading elsewhere.
bool folderFits(const std::string& path, std::string& error) {
    const DWORD attributes = ::GetFileAttributesW(windows::wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = path + ": " + windows::lastErrorWords();
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = path + ": not a directory";
        return false;
    }
    return true;
}

bool makeFolder(const std::string& path, std::string& error) {
    if (::CreateDirectoryW(windows::wide(path).c_str(), nullptr) ||
        ::GetLastError() == ERROR_ALREADY_EXISTS)
        return folderFits(path, error);
    error = path + ": " + windows::lastErrorWords();
    return false;
}

std::string lockPathNamed(const std::string& fileName, std::string& error) {
    const std::string folder = portLockFolder(error);
    return folder.empty() ? std::string() : folder + '\\' + fileName;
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

LockHolder readHolder(HANDLE file) {
    // The holder writes its name just after taking the lock: a look in
    // between finds the file empty, so look again for a little while.
    LockHolder holder;
    for (int attempt = 0; attempt < 20; ++attempt) {
        char buffer[512];
        OVERLAPPED at{};
        DWORD got = 0;
        if (::ReadFile(file, buffer, sizeof buffer - 1, &got, &at) && got > 0) {
            holder = parseHolder(std::string(buffer, got));
            if (!holder.program.empty())
                return holder;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return holder;
}

// The port's file, opened as the lock's own: no reparse point followed, a
// regular file on a disk only. Shared for everything: the lock decides.
HANDLE openLockFile(const std::string& path, DWORD disposition, std::string& error) {
    const HANDLE file =
        ::CreateFileW(windows::wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = windows::lastErrorWords();
        return file;
    }
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (::GetFileType(file) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) ||
        (tag.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
        error = (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? "it is a symbolic link"
                                                                    : "it is not a regular file";
        ::CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

void cutTo(HANDLE file, const std::string& text) {
    FILE_END_OF_FILE_INFO end{};
    if (!::SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end))
        return;
    OVERLAPPED at{};
    DWORD done = 0;
    if (!text.empty())
        ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &done, &at);
}

// Who holds the lock in the folder's file `fileName`.
std::optional<LockHolder> holderNamed(const std::string& fileName) {
    std::string error;
    const std::string path = lockPathNamed(fileName, error);
    if (path.empty())
        return std::nullopt;
    const HANDLE file = openLockFile(path, OPEN_EXISTING, error);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<LockHolder> holder;
    if (lockByte(file, LOCKFILE_EXCLUSIVE_LOCK))
        unlockByte(file);
    else
        holder = readHolder(file);
    ::CloseHandle(file);
    return holder;
}

} // namespace

void PortLock::release() {
    if (!file_.isOpen())
        return;
    // Still ours here: nobody reads a name that is no longer true.
    cutTo(lockHandleOf(file_.fd()), {});
    file_.close();
}

std::string portLockFolder(std::string& error) {
    const std::string base = windows::localAppData();
    if (base.empty()) {
        error = "LOCALAPPDATA: not set to an absolute path";
        return {};
    }
    const std::string program = base + '\\' + kFolderName;
    const std::string folder = program + '\\' + kLocksName;
    if (!makeFolder(program, error) || !makeFolder(folder, error))
        return {};
    return folder;
}

PortLockAttempt takePortLock(const PortKey& port, const std::string& program) {
    PortLockAttempt attempt;
    const std::string path = lockPathNamed(port.fileName(), attempt.error);
    if (path.empty())
        return attempt;
    const HANDLE file = openLockFile(path, OPEN_ALWAYS, attempt.error);
    if (file == INVALID_HANDLE_VALUE) {
        attempt.error = path + ": " + attempt.error;
        return attempt;
    }
    const auto giveUp = std::chrono::steady_clock::now() + kLookPasses;
    while (!lockByte(file, LOCKFILE_EXCLUSIVE_LOCK)) {
        if (::GetLastError() != ERROR_LOCK_VIOLATION) {
            attempt.error = path + ": " + windows::lastErrorWords();
            ::CloseHandle(file);
            return attempt;
        }
        // A look lets go at once; a holder keeps it.
        if (std::chrono::steady_clock::now() > giveUp) {
            attempt.state = PortLockState::Held;
            attempt.holder = readHolder(file);
            ::CloseHandle(file);
            return attempt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A name that cannot be written leaves the lock as good: only the
    // message of the next one to look lacks it.
    cutTo(file, std::to_string(::GetCurrentProcessId()) + ' ' + program + '\n');
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    if (fd < 0) {
        attempt.error = path + ": " + windows::errorWords(ERROR_TOO_MANY_OPEN_FILES);
        ::CloseHandle(file);
        return attempt;
    }
    attempt.state = PortLockState::Taken;
    attempt.lock = PortLock(WriteFile(fd));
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
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(windows::wide(folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return held;
    do {
        const std::string name = windows::narrow(found.cFileName);
        if (name == "." || name == ".." || portFileName(name) != name)
            continue;
        if (holderNamed(name))
            held.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return held;
}

} // namespace quelmar::core
