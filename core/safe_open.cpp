#include "core/safe_open.h"

#include <utility>

// What a written file is on every platform; opening, syncing and closing it
// are each platform's own (safe_open_posix.cpp, safe_open_windows.cpp).
namespace quelmar::core {

WriteFile::~WriteFile() {
    close();
}

WriteFile::WriteFile(WriteFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

WriteFile& WriteFile::operator=(WriteFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

} // namespace quelmar::core
