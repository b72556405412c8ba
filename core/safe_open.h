// Opening a file that a run writes into (the trace, the results file) at a
// path the user named, perhaps in a shared folder. A symbolic link planted
// at that path must not redirect the writes to the file it points to, and a
// FIFO or a device there must neither block the program at start nor take
// its lines, so only a regular file is accepted. A new file is created with
// the mode the user's umask leaves.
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

} // namespace quelmar::core
