// What the Windows files of every layer share: paths between UTF-8 and the
// wide strings the system's calls take, the system's words for an error, and
// the user's local application data. Built only for Windows.
#pragma once

#include <string>

namespace quelmar::core::windows {

// UTF-8, as the programs hold every path and name, to and from UTF-16.
std::wstring wide(const std::string& text);
std::string narrow(const std::wstring& text);

// The system's words for an error code (GetLastError), without the final
// full stop and line break, fit for the middle of a sentence.
std::string errorWords(unsigned long code);
// The same for the last error of this thread.
std::string lastErrorWords();

// %LOCALAPPDATA%, the user's own local application data, as an absolute
// path (the shell's known folder when the variable is unset); empty when it
// is relative or cannot be had (the caller says so).
std::string localAppData();

} // namespace quelmar::core::windows
