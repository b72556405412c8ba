// The rules of safe_open.h on Windows. A reparse point (a symbolic link, a
// junction, a mount point) stands where Linux has a link and is refused the
// same way: every open passes FILE_FLAG_OPEN_REPARSE_POINT, so the point
// itself is opened, never what it leads to, and its attributes refuse it.
// A device (NUL, a named pipe, a serial port) is the FIFO's twin: it is
// refused by name before any open, as opening a pipe would connect to it,
// and by the handle's type after. The descriptors handed out are the C
// runtime's, in binary mode, over the system's handle.
#include "core/safe_open.h"

#include "core/windows_api.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cwctype>
#include <random>
#include <utility>

namespace quelmar::core {

namespace {

constexpr const char* kLinkRefusal = "it is a symbolic link";
constexpr const char* kNotRegularRefusal = "it is not a regular file";
constexpr const char* kDirectoryRefusal = "Is a directory";
constexpr const char* kReadOnlyRefusal = "Permission denied";

enum class Standing { Missing, Regular, ReadOnly, Link, Directory, Device, Unknown };

// "NUL", "com1.txt", "\\.\pipe\x": names of devices, not of files.
bool namesADevice(const std::wstring& path) {
    if (path.rfind(L"\\\\.\\", 0) == 0 || path.rfind(L"//./", 0) == 0 ||
        path.rfind(L"\\\\?\\GLOBALROOT", 0) == 0)
        return true;
    const auto slash = path.find_last_of(L"\\/:");
    std::wstring base = slash == std::wstring::npos ? path : path.substr(slash + 1);
    base = base.substr(0, base.find(L'.'));
    while (!base.empty() && base.back() == L' ')
        base.pop_back();
    std::transform(base.begin(), base.end(), base.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL" || base == L"CONIN$" ||
        base == L"CONOUT$")
        return true;
    return base.size() == 4 && (base.rfind(L"COM", 0) == 0 || base.rfind(L"LPT", 0) == 0) &&
           base[3] >= L'1' && base[3] <= L'9';
}

Standing standingOf(DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return Standing::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Standing::Directory;
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return Standing::Device;
    return attributes & FILE_ATTRIBUTE_READONLY ? Standing::ReadOnly : Standing::Regular;
}

// What stands at `path`, from its attributes, opening nothing.
Standing standingAt(const std::wstring& path, std::string& error) {
    if (namesADevice(path))
        return Standing::Device;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return standingOf(data.dwFileAttributes);
    const DWORD code = ::GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        return Standing::Missing;
    error = windows::errorWords(code);
    return Standing::Unknown;
}

// False with the reason for anything a user's file may not be.
bool refusalOf(Standing standing, std::string& error) {
    switch (standing) {
    case Standing::Link:
        error = kLinkRefusal;
        return false;
    case Standing::Directory:
        error = kDirectoryRefusal;
        return false;
    case Standing::Device:
        error = kNotRegularRefusal;
        return false;
    case Standing::Unknown:
        return false;
    default:
        return true;
    }
}

// What an open handle leads to is a regular file on a disk.
bool isRegularFile(HANDLE handle, std::string& error) {
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        error = kNotRegularRefusal;
        return false;
    }
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag)) {
        error = windows::lastErrorWords();
        return false;
    }
    return refusalOf(standingOf(tag.FileAttributes), error);
}

std::wstring folderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L".";
    return slash == 0 || (slash == 2 && path[1] == L':') ? path.substr(0, slash + 1)
                                                         : path.substr(0, slash);
}

bool folderTakesFiles(const std::wstring& path, std::string& error) {
    const DWORD attributes = ::GetFileAttributesW(folderOf(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = windows::lastErrorWords();
        return false;
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = windows::errorWords(ERROR_DIRECTORY);
        return false;
    }
    return true;
}

bool replaceableAt(const std::wstring& path, std::string& error) {
    const Standing standing = standingAt(path, error);
    if (standing == Standing::ReadOnly) {
        error = kReadOnlyRefusal;
        return false;
    }
    return refusalOf(standing, error) && folderTakesFiles(path, error);
}

// A handle as a C runtime descriptor, which then owns it.
int descriptorOf(HANDLE handle, int flags, std::string& error) {
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (fd < 0) {
        error = windows::errorWords(ERROR_TOO_MANY_OPEN_FILES);
        ::CloseHandle(handle);
    }
    return fd;
}

HANDLE osHandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

std::wstring besideName(const std::wstring& path) {
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::wstring name = path + L'.';
    for (int i = 0; i < 6; ++i)
        name += kLetters[random() % (sizeof kLetters / sizeof kLetters[0] - 1)];
    return name;
}

bool writeHandle(HANDLE handle, const void* data, std::size_t size, std::string& error) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD done = 0;
        if (!::WriteFile(handle, bytes, chunk, &done, nullptr) || done == 0) {
            error = windows::lastErrorWords();
            return false;
        }
        bytes += done;
        size -= done;
    }
    return true;
}

} // namespace

void WriteFile::close() {
    if (fd_ >= 0)
        ::_close(fd_);
    fd_ = -1;
}

WriteFile openRegularForWriting(const std::string& path, OpenMode mode, std::string& error) {
    const std::wstring name = windows::wide(path);
    if (!refusalOf(standingAt(name, error), error))
        return {};
    // Appending asks for FILE_APPEND_DATA alone: the system puts every write
    // at the end, even beside another writer. It is read too: its end tells
    // whether a line was cut.
    const bool append = mode == OpenMode::Append;
    const DWORD access = append
                             ? GENERIC_READ | FILE_APPEND_DATA | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE
                             : GENERIC_WRITE;
    const HANDLE handle = ::CreateFileW(
        name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = windows::lastErrorWords();
        return {};
    }
    // What stands there may have changed since the look: the handle decides.
    if (!isRegularFile(handle, error)) {
        ::CloseHandle(handle);
        return {};
    }
    FILE_END_OF_FILE_INFO end{};
    if (!append && !::SetFileInformationByHandle(handle, FileEndOfFileInfo, &end, sizeof end)) {
        error = windows::lastErrorWords();
        ::CloseHandle(handle);
        return {};
    }
    return WriteFile(descriptorOf(handle, append ? _O_APPEND | _O_RDWR : _O_WRONLY, error));
}

bool checkWritable(const std::string& path, OpenMode mode, std::string& error) {
    static_cast<void>(mode);
    const std::wstring name = windows::wide(path);
    const Standing standing = standingAt(name, error);
    if (standing == Standing::ReadOnly) {
        error = kReadOnlyRefusal;
        return false;
    }
    if (!refusalOf(standing, error))
        return false;
    return standing != Standing::Missing || folderTakesFiles(name, error);
}

bool checkReplaceable(const std::string& path, std::string& error) {
    return replaceableAt(windows::wide(path), error);
}

namespace {

enum class Put { Done, Exists, Refused, WriteFailed };

// Puts the bytes, complete, at `path`: over a regular file there when
// `replace`, else only where nothing stands.
Put putWhole(const std::wstring& name, const void* data, std::size_t size, bool replace,
             std::string& error) {
    const auto fits = [&]() {
        if (replace)
            return replaceableAt(name, error) ? Put::Done : Put::Refused;
        const Standing standing = standingAt(name, error);
        if (standing == Standing::Missing)
            return folderTakesFiles(name, error) ? Put::Done : Put::Refused;
        return refusalOf(standing, error) ? Put::Exists : Put::Refused;
    };
    if (const Put before = fits(); before != Put::Done)
        return before;
    std::wstring newName;
    HANDLE handle = INVALID_HANDLE_VALUE;
    // CREATE_NEW: never a file or a reparse point that stood there before.
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        newName = besideName(name);
        handle = ::CreateFileW(newName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (handle == INVALID_HANDLE_VALUE) {
        error = windows::lastErrorWords();
        return Put::Refused;
    }
    const auto discard = [&](Put result) {
        if (handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
        ::DeleteFileW(newName.c_str());
        return result;
    };
    if (!writeHandle(handle, data, size, error))
        return discard(Put::WriteFailed);
    if (!::FlushFileBuffers(handle)) {
        error = windows::lastErrorWords();
        return discard(Put::WriteFailed);
    }
    ::CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
    // What stands at the path may have changed while the bytes went out.
    if (const Put now = fits(); now != Put::Done)
        return discard(now);
    // One step for a reader: the old file or the new one, the rename itself
    // on the disk before the call returns. Without REPLACE_EXISTING the
    // rename itself refuses a file that came meanwhile.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!::MoveFileExW(newName.c_str(), name.c_str(), flags)) {
        const DWORD why = ::GetLastError();
        if (!replace && (why == ERROR_ALREADY_EXISTS || why == ERROR_FILE_EXISTS))
            return discard(Put::Exists);
        error = windows::errorWords(why);
        return discard(Put::WriteFailed);
    }
    return Put::Done;
}

} // namespace

ReplaceResult replaceRegularFile(const std::string& path, const void* data, std::size_t size,
                                 std::string& error) {
    switch (putWhole(windows::wide(path), data, size, true, error)) {
    case Put::Done:
        return ReplaceResult::Replaced;
    case Put::Exists:
    case Put::Refused:
        return ReplaceResult::Refused;
    case Put::WriteFailed:
        break;
    }
    return ReplaceResult::WriteFailed;
}

CreateResult createRegularFile(const std::string& path, const void* data, std::size_t size,
                               std::string& error) {
    switch (putWhole(windows::wide(path), data, size, false, error)) {
    case Put::Done:
        return CreateResult::Created;
    case Put::Exists:
        return CreateResult::Exists;
    case Put::Refused:
        return CreateResult::Refused;
    case Put::WriteFailed:
        break;
    }
    return CreateResult::WriteFailed;
}

ReadFile::~ReadFile() {
    if (fd_ >= 0)
        ::_close(fd_);
}

ReadFile::ReadFile(ReadFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ReadFile& ReadFile::operator=(ReadFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::_close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ReadFile openRegularForReading(const std::string& path, std::string& error) {
    const std::wstring name = windows::wide(path);
    const Standing standing = standingAt(name, error);
    if (standing == Standing::Missing) {
        error = windows::errorWords(ERROR_FILE_NOT_FOUND);
        return {};
    }
    if (!refusalOf(standing, error))
        return {};
    const HANDLE handle = ::CreateFileW(
        name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = windows::lastErrorWords();
        return {};
    }
    if (!isRegularFile(handle, error)) {
        ::CloseHandle(handle);
        return {};
    }
    return ReadFile(descriptorOf(handle, _O_RDONLY, error));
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
        const unsigned int chunk =
            static_cast<unsigned int>(std::min<std::size_t>(size - done, 1u << 30));
        const int n = ::_write(fd, bytes + done, chunk);
        if (n <= 0) {
            // The C runtime's errno says little; the system's last error says why.
            error = windows::errorWords(n < 0 ? ::GetLastError() : ERROR_DISK_FULL);
            report();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    report();
    return true;
}

bool syncToDisk(int fd, std::string& error) {
    if (::FlushFileBuffers(osHandleOf(fd)))
        return true;
    error = windows::lastErrorWords();
    return false;
}

bool readLastByte(int fd, char& byte) {
    const HANDLE handle = osHandleOf(fd);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle, &size) || size.QuadPart == 0)
        return false;
    // At an explicit offset; an appended file's writes go to its end whatever
    // the position.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>((size.QuadPart - 1) & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>((size.QuadPart - 1) >> 32);
    DWORD got = 0;
    return ::ReadFile(handle, &byte, 1, &got, &at) && got == 1;
}

} // namespace quelmar::core
