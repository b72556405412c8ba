#include "update/sharp_waits.h"

#include <windows.h>

#include <timeapi.h>

namespace quelmar::update {

// The system counts the requests: the finer timer lasts while any worker
// wants it.
SharpWaits::SharpWaits() {
    ::timeBeginPeriod(1);
}

SharpWaits::~SharpWaits() {
    ::timeEndPeriod(1);
}

} // namespace quelmar::update
