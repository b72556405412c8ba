/*
 * Mirrors the controller's flash into one file through a descriptor held until destruction.
 * Opening decides which side wins; after that saved_ is the copy of what the file holds. Each save
 * compares the flash with saved_ and passes the span that covers every difference to writeRange,
 * which updates saved_ once the whole span is written.
 */
#include "flash_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace quelmar::e2e {

FlashFile::~FlashFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool FlashFile::open(const std::string& path, sim::Flash& flash, std::string& error) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    sim::Flash stored{};
    const ssize_t got = ::pread(fd_, stored.data(), stored.size(), 0);
    if (got < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    // A longer file passes too, as pread stops at the flash size. A new file gives 0 and gets the
    // full write below.
    if (static_cast<std::size_t>(got) == stored.size()) {
        flash = stored;
        saved_ = stored;
        return true;
    }
    return writeRange(flash, 0, flash.size(), error);
}

bool FlashFile::save(const sim::Flash& flash, std::string& error) {
    if (fd_ < 0)
        return true;
    const auto first = std::mismatch(flash.begin(), flash.end(), saved_.begin()).first;
    if (first == flash.end())
        return true;
    // A difference exists, so this search finds one too. With 100 bytes differing at 10 and 20,
    // first is at 10, last is 79 from the back, and the range is 10 to 21, end excluded.
    const auto last = std::mismatch(flash.rbegin(), flash.rend(), saved_.rbegin()).first;
    return writeRange(flash, static_cast<std::size_t>(first - flash.begin()),
                      flash.size() - static_cast<std::size_t>(last - flash.rbegin()), error);
}

bool FlashFile::writeRange(const sim::Flash& flash, std::size_t from, std::size_t to,
                           std::string& error) {
    for (std::size_t at = from; at < to;) {
        const ssize_t put = ::pwrite(fd_, flash.data() + at, to - at, static_cast<off_t>(at));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            error = std::string("cannot write the flash file: ") + std::strerror(errno);
            return false;
        }
        at += static_cast<std::size_t>(put);
    }
    // Reached only after a complete write: after a failure saved_ keeps its old bytes, and a
    // further save would cover the same span again.
    std::copy(flash.begin() + static_cast<std::ptrdiff_t>(from),
              flash.begin() + static_cast<std::ptrdiff_t>(to),
              saved_.begin() + static_cast<std::ptrdiff_t>(from));
    return true;
}

} // namespace quelmar::e2e
