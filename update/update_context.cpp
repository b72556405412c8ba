/*
 * Decides whether a run may go on: unset optional pointers are skipped, a null device refuses.
 */
#include "update/update_context.h"

namespace quelmar::update {

bool UpdateContext::deviceStillOurs() const {
    if (closing && *closing)
        return false;
    if (stop && *stop)
        return false;
    if (holder && *holder != device)
        return false;
    return device && !device->isGone();
}

} // namespace quelmar::update
