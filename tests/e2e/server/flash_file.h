// The controller's flash kept in a file, so that it outlives the machine the
// device server runs on, as a real controller's flash outlives a power cut.
// Every change is written at once; nothing waits in this process's memory.
// On the VM's results share (9p, no cache) a write is in the host's file
// when it returns, and stays there when the VM is killed right after.
#pragma once

#include "simulator/controller_model.h"

#include <string>

namespace quelmar::e2e {

class FlashFile {
public:
    FlashFile() = default;
    ~FlashFile();
    FlashFile(const FlashFile&) = delete;
    FlashFile& operator=(const FlashFile&) = delete;

    // Opens or creates `path`. A file that holds a whole flash replaces
    // `flash`; any other is written from `flash`. False with the reason when
    // the file cannot be read or written.
    bool open(const std::string& path, sim::Flash& flash, std::string& error);
    // Writes the bytes that differ from the last ones written; true when the
    // file holds `flash` (or no file is open).
    bool save(const sim::Flash& flash, std::string& error);

private:
    bool writeRange(const sim::Flash& flash, std::size_t from, std::size_t to, std::string& error);

    int fd_ = -1;
    sim::Flash saved_{};
};

} // namespace quelmar::e2e
