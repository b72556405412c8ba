#include "update/sharp_waits.h"

#include <sys/prctl.h>

namespace quelmar::update {

SharpWaits::SharpWaits() {
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

// The thread ends with the worker: its slack goes with it.
SharpWaits::~SharpWaits() = default;

} // namespace quelmar::update
