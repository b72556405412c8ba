// One lock per USB port, held by the program that has taken the controller
// there from its normal mode until it is back in normal mode or has failed.
// The backend's claim keeps two programs off one device only while it is
// open; a controller restarting into its loader is open to nobody, and the
// lock keeps another of our programs from taking it then.
//
// The lock is one the system drops when the holder exits or crashes, so a
// lock is never stale: on Linux an open file description's lock on a file in
// the user's runtime folder (port_lock_posix.cpp), on Windows LockFileEx on a
// file in the user's local application data (port_lock_windows.cpp). The
// file names its holder (program and pid) for the message of the one that
// finds it held; the lock, not the content, decides.
#pragma once

#include "core/port_key.h"
#include "core/safe_open.h"

#include <optional>
#include <string>
#include <vector>

namespace quelmar::core {

// The program that holds a port's lock. `program` is empty when it could
// not be read (the holder has only just taken it).
struct LockHolder {
    std::string program;
    long pid = 0;
};

// A port's lock while it is held; released with the object.
class PortLock {
public:
    PortLock() = default;
    explicit PortLock(WriteFile file) : file_(std::move(file)) {}
    ~PortLock() { release(); }
    PortLock(PortLock&& other) noexcept = default;
    PortLock& operator=(PortLock&& other) noexcept {
        if (this != &other) {
            release();
            file_ = std::move(other.file_);
        }
        return *this;
    }
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

    bool held() const { return file_.isOpen(); }
    // Lets the port go for another program (a second call does nothing).
    void release();

private:
    WriteFile file_;
};

enum class PortLockState {
    Taken,      // the lock is ours now
    Held,       // another program holds it: `holder` names it
    Unavailable // no lock folder or file could be used: `error` says why
};

struct PortLockAttempt {
    PortLockState state = PortLockState::Unavailable;
    PortLock lock;     // held when Taken
    LockHolder holder; // when Held
    std::string error; // when Unavailable
};

// $XDG_RUNTIME_DIR/quelmar-d115, or /tmp/quelmar-d115-UID when the variable
// is unset or not an absolute path. Made 0700 when missing; refused, with the
// reason, unless it is a directory (not a link) owned by this user that no
// one else may write into. On Windows %LOCALAPPDATA%\quelmar-d115\locks,
// made when missing, refused when it is a reparse point or not a folder.
std::string portLockFolder(std::string& error);

// Takes `port`'s lock without waiting, naming `program` and this pid as its
// holder. A lock this process holds already for the port counts as held.
PortLockAttempt takePortLock(const PortKey& port, const std::string& program);

// Who holds `port`'s lock, looked at without taking it; nullopt when no one
// does (or nothing can be told).
std::optional<LockHolder> portLockHolder(const PortKey& port);

// The file names (PortKey::fileName) of every port whose lock is held now,
// by any program, this one included: the names the journal gives the same
// ports' entries.
std::vector<std::string> portLocksHeld();

} // namespace quelmar::core
