// Where the window's service functions keep their files, as the window
// always has on each platform, and the one open the vendor-ID file takes.
// One file per platform: service_files_posix.cpp and
// service_files_windows.cpp.
#pragma once

#include <QString>

namespace quelmar::sequence {

// The memory dump, "11.bin": in the current folder on Linux, in the
// program's own folder on Windows.
QString dumpFilePath();

// The vendor-ID file, "V31419.tmp" directly in the folder the `Temp`
// environment variable names: no separator is added or removed, so a Temp
// ending in one gives two in a row.
QString vidFilePath();

// The vendor-ID file, open for rewriting, when it is a regular file of the
// user's own reached without a link (or a reparse point); -1 when it is none
// (then it is left alone, as a missing one is) or, with `unopenable`, when
// it is there but cannot be opened. Never blocks.
int openOwnRegularFile(const QString& name, bool& unopenable);

} // namespace quelmar::sequence
