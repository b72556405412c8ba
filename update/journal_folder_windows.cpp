// The journal's folders on Windows. A folder is its path: the system has
// no calls relative to an open folder the programs could use here. Every
// open passes FILE_FLAG_OPEN_REPARSE_POINT, and a reparse point (a symbolic
// link, a junction) reads as the link it stands for, never as what it leads
// to. An entry reaches the disk with FlushFileBuffers, and its rename with
// MoveFileExW's MOVEFILE_WRITE_THROUGH; a move that must not replace
// another file leaves out MOVEFILE_REPLACE_EXISTING.
#include "update/journal_folder.h"

#include <QDir>

#include <windows.h>

#include <algorithm>
#include <random>
#include <utility>

namespace quelmar::update {

namespace {

// The system's words for an error, without the final full stop.
std::string wordsOf(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    QString text =
        length > 0 ? QString::fromWCharArray(buffer, static_cast<int>(length)) : QString();
    if (buffer)
        ::LocalFree(buffer);
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')) ||
           text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text.isEmpty() ? "error " + std::to_string(code) : text.toStdString();
}

std::wstring native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

QString joined(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

JournalRead typeOf(DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return JournalRead::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return JournalRead::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return JournalRead::Special;
    return JournalRead::Text;
}

// A folder at `path`, itself not a reparse point.
bool isFolder(const QString& path, DWORD& code) {
    const DWORD attributes = ::GetFileAttributesW(native(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        code = ::GetLastError();
        return false;
    }
    code = ERROR_DIRECTORY;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool writeAll(HANDLE file, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD n = 0;
        if (!::WriteFile(file, text.data() + done, static_cast<DWORD>(text.size() - done), &n,
                         nullptr) ||
            n == 0)
            return false;
        done += n;
    }
    return true;
}

// Six letters or digits, as journal_file's names of temporary files expect.
QString sixLetters() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    QString text;
    for (int i = 0; i < 6; ++i)
        text += QLatin1Char(kLetters[random() % (sizeof kLetters - 1)]);
    return text;
}

} // namespace

JournalFolder JournalFolder::current() {
    JournalFolder folder;
    folder.fd_ = 0; // open, with names taken whole
    return folder;
}

JournalFolder JournalFolder::open(const QString& path, bool& missing, std::string& error) {
    JournalFolder folder;
    DWORD code = 0;
    missing = false;
    if (!isFolder(path, code)) {
        missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
        error = wordsOf(code);
        return folder;
    }
    folder.fd_ = 0;
    folder.path_ = path;
    return folder;
}

JournalFolder::~JournalFolder() = default;

JournalFolder::JournalFolder(JournalFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

JournalFolder& JournalFolder::operator=(JournalFolder&& other) noexcept {
    if (this != &other) {
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

bool JournalFolder::isOpen() const {
    return fd_ >= 0;
}

JournalFolder JournalFolder::folder(const QString& name) const {
    JournalFolder folder;
    DWORD code = 0;
    if (isOpen() && isFolder(joined(path_, name), code)) {
        folder.fd_ = 0;
        folder.path_ = joined(path_, name);
    }
    return folder;
}

void JournalFolder::makeFolder(const QString& name) const {
    ::CreateDirectoryW(native(joined(path_, name)).c_str(), nullptr);
}

JournalRead JournalFolder::readSmall(const QString& name, std::size_t limit, std::string& text,
                                     std::string& error) const {
    const std::wstring path = native(joined(path_, name));
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return JournalRead::Missing;
        error = wordsOf(code);
        return JournalRead::CannotRead;
    }
    if (typeOf(attributes) != JournalRead::Text)
        return typeOf(attributes);
    const HANDLE file = ::CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return JournalRead::Missing;
        error = wordsOf(code);
        return JournalRead::CannotRead;
    }
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (::GetFileType(file) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) ||
        typeOf(tag.FileAttributes) != JournalRead::Text) {
        const JournalRead type = ::GetFileType(file) != FILE_TYPE_DISK ? JournalRead::Special
                                                                       : typeOf(tag.FileAttributes);
        ::CloseHandle(file);
        return type == JournalRead::Text ? JournalRead::CannotRead : type;
    }
    std::string buffer(limit + 1, '\0');
    std::size_t size = 0;
    DWORD failure = 0;
    while (size < buffer.size()) {
        DWORD n = 0;
        if (!::ReadFile(file, buffer.data() + size, static_cast<DWORD>(buffer.size() - size), &n,
                        nullptr)) {
            failure = ::GetLastError();
            break;
        }
        if (n == 0)
            break;
        size += n;
    }
    ::CloseHandle(file);
    if (failure != 0) {
        error = wordsOf(failure);
        return JournalRead::CannotRead;
    }
    if (size > limit)
        return JournalRead::TooLarge;
    text.assign(buffer.data(), size);
    return JournalRead::Text;
}

bool JournalFolder::readNames(std::vector<QString>& names, std::string& error) const {
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        ::FindFirstFileW(native(joined(path_, QStringLiteral("*"))).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        error = wordsOf(::GetLastError());
        return false;
    }
    std::vector<std::string> raw;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            raw.push_back(name.toStdString());
    } while (::FindNextFileW(search, &found));
    const DWORD failure = ::GetLastError();
    ::FindClose(search);
    if (failure != ERROR_NO_MORE_FILES) {
        error = wordsOf(failure);
        return false;
    }
    // Sorted as Linux sorts them: by their bytes.
    std::sort(raw.begin(), raw.end());
    for (const std::string& name : raw)
        names.push_back(QString::fromStdString(name));
    return true;
}

JournalFolder::Move JournalFolder::moveInto(const QString& name, const JournalFolder& to,
                                            const QString& as, std::string& error) const {
    // No MOVEFILE_REPLACE_EXISTING: a file standing at `as` stays.
    if (::MoveFileExW(native(joined(path_, name)).c_str(), native(joined(to.path_, as)).c_str(),
                      MOVEFILE_WRITE_THROUGH))
        return Move::Moved;
    const DWORD code = ::GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS)
        return Move::Taken;
    error = wordsOf(code);
    return Move::Failed;
}

bool journalFolderUsable(const QString& path) {
    DWORD code = 0;
    if (!isFolder(path, code))
        return false;
    // Writable is what a file made there says: a folder's access rights are
    // the system's to weigh.
    const QString probe = path + QStringLiteral("/.usable-") + sixLetters();
    const HANDLE file =
        ::CreateFileW(native(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

bool saveJournalFile(const QString& folder, const QString& path, const std::string& text,
                     std::string& error) {
    static_cast<void>(folder);
    // A name of its own: two programs saving at once must not share it.
    QString temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = path + QStringLiteral(".new-") + sixLetters();
        file = ::CreateFileW(native(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        error = "cannot write " + temporary.toStdString() + ": " + wordsOf(::GetLastError());
        return false;
    }
    // The entry must be on the disk before ERASE: a power loss right after
    // it must still find the bytes.
    const bool written = writeAll(file, text) && ::FlushFileBuffers(file);
    const DWORD code = ::GetLastError();
    ::CloseHandle(file);
    if (!written) {
        error = "cannot write " + temporary.toStdString() + ": " + wordsOf(code);
        ::DeleteFileW(native(temporary).c_str());
        return false;
    }
    // The rename on the disk before the call returns.
    if (!::MoveFileExW(native(temporary).c_str(), native(path).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = "cannot rename to " + path.toStdString() + ": " + wordsOf(::GetLastError());
        ::DeleteFileW(native(temporary).c_str());
        return false;
    }
    return true;
}

bool removeJournalFile(const QString& path) {
    // DeleteFileW removes a symbolic link itself, never what it leads to.
    if (::DeleteFileW(native(path).c_str()))
        return true;
    const DWORD code = ::GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

std::optional<std::int64_t> journalFileModified(const QString& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(native(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    // 100 ns since 1601, as seconds since 1970.
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime;
    constexpr std::uint64_t kTicksTo1970 = 116444736000000000ULL;
    return static_cast<std::int64_t>((ticks - kTicksTo1970) / 10000000ULL);
}

} // namespace quelmar::update
