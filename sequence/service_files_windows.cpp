// The window's service files where the Windows program always kept them:
// the dump in the program's folder, the vendor-ID file in %Temp%.
#include "sequence/service_files.h"

#include <QCoreApplication>
#include <QDir>

// clang-format off
#include <windows.h>
#include <aclapi.h>
// clang-format on

#include <fcntl.h>
#include <io.h>

#include <memory>
#include <vector>

namespace quelmar::sequence {

namespace {

// Whether the file open at `file` is owned by the user this program runs as.
bool ownedByThisUser(HANDLE file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                          nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    const std::unique_ptr<void, decltype(&::LocalFree)> freeDescriptor(descriptor, ::LocalFree);
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> user(size);
    const bool known =
        size > 0 && ::GetTokenInformation(token, TokenUser, user.data(), size, &size) != 0;
    ::CloseHandle(token);
    return known && ::EqualSid(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, owner);
}

} // namespace

QString dumpFilePath() {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/11.bin"));
}

QString vidFilePath() {
    return qEnvironmentVariable("Temp") + QStringLiteral("\\V31419.tmp");
}

int openOwnRegularFile(const QString& name, bool& unopenable) {
    unopenable = false;
    const std::wstring path = name.toStdWString();
    // A folder or a reparse point does not count, as a missing file does not:
    // opening a folder for writing would be refused as access denied.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return -1;
    const HANDLE file = ::CreateFileW(
        path.c_str(), GENERIC_WRITE | READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        unopenable = code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION ||
                     code == ERROR_WRITE_PROTECT || code == ERROR_LOCK_VIOLATION;
        return -1;
    }
    FILE_ATTRIBUTE_TAG_INFO tag{};
    const bool regular =
        ::GetFileType(file) == FILE_TYPE_DISK &&
        ::GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) &&
        !(tag.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
    if (!regular || !ownedByThisUser(file)) {
        ::CloseHandle(file);
        return -1;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (fd < 0)
        ::CloseHandle(file);
    return fd;
}

} // namespace quelmar::sequence
