// The window's own words beyond its fixed captions and boxes: Label4 when
// the controller is busy, cannot be opened, did not restart into its loader
// or failed (where, and what the user does next), and the box of a keep
// block missing. "ISP OK", "ISP fail" and the stage captions keep their
// fixed texts where they are shown.
#pragma once

#include "core/port_lock.h"
#include "update/phase_result.h"

#include <QString>

namespace quelmar::sequence {

// Label4 when another program holds the controller's port: the window leaves
// the controller alone and says who has it.
QString busyStage(const core::LockHolder& holder);
// Label4 when the controller asked by DOWNLOAD did not restart into its
// loader within the wait: what happened and what to do.
QString noLoaderStage();

// Label4 while a controller is present that cannot be opened.
QString noAccessStage();

// The box after a verified update whose keep block read erased with no
// entry of this controller to restore.
QString keepBlockMissingText();

// `keepBlockKept`: the update failed after ERASE, and the controller's own
// bytes wait in the journal for its next update.
QString failureStage(const update::PhaseResult& cause, bool keepBlockKept);

// Label4 when the built-in image is not the one the build took: no update
// starts.
QString damagedImageStage();

} // namespace quelmar::sequence
