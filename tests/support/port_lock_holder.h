// A port's lock held by a process of its own, as another program holds it:
// the child takes the lock, says whether it got it, and holds it until it
// is killed.
#pragma once

#include "core/port_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace quelmar::testing {

// A child process that takes `port`'s lock as `program`, says so on a pipe
// and holds it until killed or told to go.
class Holder {
public:
    Holder(const std::string& port, const std::string& program) {
        int ready[2];
        int go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            core::PortLockAttempt attempt = core::takePortLock(port, program);
            const char state = attempt.state == core::PortLockState::Taken ? 'T' : 'N';
            (void)!::write(ready[1], &state, 1);
            char c;
            (void)!::read(go[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(go[0]);
        goFd_ = go[1];
        char state = 0;
        taken_ = ::read(ready[0], &state, 1) == 1 && state == 'T';
        ::close(ready[0]);
    }
    ~Holder() { kill(); }

    bool taken() const { return taken_; }
    pid_t pid() const { return pid_; }
    void kill() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(goFd_);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int goFd_ = -1;
    bool taken_ = false;
};

} // namespace quelmar::testing
