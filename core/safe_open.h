// Every file a program writes at a path the user named (the trace, the
// results file, a dump, the station's export), perhaps in a shared folder,
// is written by the rules here. A symbolic link planted at that path must
// not redirect the writes to the file it points to, and a FIFO or a device
// there must neither block the program nor take its bytes nor be replaced
// by a file, so only a regular file is written or replaced. A new file is
// created with the mode the user's umask leaves.
// One file per platform: safe_open_posix.cpp, and safe_open_windows.cpp,
// where a reparse point is refused as a link is and a device as a FIFO is.
#pragma once

#include <cstddef>
#include <string>

namespace quelmar::core {

enum class OpenMode {
    Truncate, // start the file anew
    Append,   // every write goes to the end, even with another writer
};

// A file descriptor open for writing, closed with the object.
class WriteFile {
public:
    WriteFile() = default;
    explicit WriteFile(int fd) : fd_(fd) {}
    ~WriteFile();
    WriteFile(WriteFile&& other) noexcept;
    WriteFile& operator=(WriteFile&& other) noexcept;
    WriteFile(const WriteFile&) = delete;
    WriteFile& operator=(const WriteFile&) = delete;

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    void close();

private:
    int fd_ = -1;
};

// Opens `path` for writing (and, to append, reading), creating it when missing. Fails, with a
// reason fit for a sentence ("it is a symbolic link", "it is not a regular file", or the system's
// own words), when the last part of the path is a symbolic link or names anything but a regular
// file. Never blocks.
WriteFile openRegularForWriting(const std::string& path, OpenMode mode, std::string& error);

// Whether openRegularForWriting would open `path` in `mode`, told without
// opening, creating or changing anything, so that a program can check every
// file it was given before it touches any of them. False with the reason the
// open would give. The open checks again: what changes in between is caught.
bool checkWritable(const std::string& path, OpenMode mode, std::string& error);

// Whether replaceRegularFile may put a new file at `path`: nothing stands
// there, or a regular file reached without a final symbolic link, and the
// folder can be written to. False with the reason; changes nothing.
bool checkReplaceable(const std::string& path, std::string& error);

enum class ReplaceResult {
    Replaced,
    Refused,     // nothing written: the path or its folder, as checkReplaceable says
    WriteFailed, // the bytes did not all reach the disk; what stood at the path stays
};

// `size` bytes as the whole new content of `path`: written to a new file
// beside it, synced, and renamed over it only once complete, so a failed
// write never leaves half a file where a whole one stood, and a reader sees
// the old file or the new one. The new file keeps the permission bits of
// the one it replaces (read, write and execute; never set-user-ID and the
// like). `error` gets the reason of anything but Replaced.
ReplaceResult replaceRegularFile(const std::string& path, const void* data, std::size_t size,
                                 std::string& error);

// A file descriptor open for reading, closed with the object.
class ReadFile {
public:
    ReadFile() = default;
    explicit ReadFile(int fd) : fd_(fd) {}
    ~ReadFile();
    ReadFile(ReadFile&& other) noexcept;
    ReadFile& operator=(ReadFile&& other) noexcept;
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Opens `path`, a file the user named for the program to read, by the same
// rules: refused, with a reason fit for a sentence, when its last part is a
// symbolic link or it is anything but a regular file. Never blocks.
ReadFile openRegularForReading(const std::string& path, std::string& error);

// Writes all of `size` bytes, going on after a short write (which only a
// nearly full disk makes); false with the system's words when the file
// refused the rest. `written`, when given, gets how many bytes landed.
bool writeWhole(int fd, const void* data, std::size_t size, std::string& error,
                std::size_t* written = nullptr);

// Everything written to `fd` on the disk before it returns; false with the
// system's words.
bool syncToDisk(int fd, std::string& error);

// The last byte of the file open at `fd`; false when the file is empty or
// cannot be read.
bool readLastByte(int fd, char& byte);

} // namespace quelmar::core
