// Starts a Windows program with variables Wine will not take from Linux.
// Wine gives a program started from Linux its prefix's own LOCALAPPDATA,
// TEMP and TMP, and drops QT_* variables; a Windows parent's environment
// reaches its child as it is. So every test runs as
//     env_launch.exe PROGRAM [ARGS...]
// with QUELMAR_TEST_SET_<NAME>=<VALUE> in its environment for each <NAME>
// the test needs, as XDG_STATE_HOME and XDG_RUNTIME_DIR are set on Linux.
// The exit code is the program's.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

const wchar_t kPrefix[] = L"QUELMAR_TEST_SET_";

// The command line after the launcher's own name, as Windows split it.
const wchar_t* afterFirstArgument(const wchar_t* line) {
    bool quoted = false;
    for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line) {
        if (*line == L'"')
            quoted = !quoted;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

} // namespace

int main() {
    std::vector<std::pair<std::wstring, std::wstring>> settings;
    if (wchar_t* block = GetEnvironmentStringsW()) {
        const std::size_t prefixLength = std::wcslen(kPrefix);
        for (const wchar_t* entry = block; *entry; entry += std::wcslen(entry) + 1) {
            const std::wstring text(entry);
            const std::size_t equals = text.find(L'=');
            if (text.compare(0, prefixLength, kPrefix) == 0 && equals != std::wstring::npos)
                settings.emplace_back(text.substr(prefixLength, equals - prefixLength),
                                      text.substr(equals + 1));
        }
        FreeEnvironmentStringsW(block);
    }
    for (const auto& [name, value] : settings)
        SetEnvironmentVariableW(name.c_str(), value.c_str());

    std::wstring command = afterFirstArgument(GetCommandLineW());
    if (command.empty()) {
        std::fwprintf(stderr, L"usage: env_launch PROGRAM [ARGS...]\n");
        return 2;
    }
    // The program writes where the launcher would: the standard handles Wine
    // made from the Linux ones are handed on, which needs them inheritable.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    HANDLE* handles[] = {&startup.hStdInput, &startup.hStdOutput, &startup.hStdError};
    const DWORD which[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    for (int i = 0; i < 3; ++i) {
        *handles[i] = GetStdHandle(which[i]);
        SetHandleInformation(*handles[i], HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fwprintf(stderr, L"env_launch: cannot start %ls (error %lu)\n", command.c_str(),
                      GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
