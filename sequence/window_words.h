// Label4's words after a failed update: where it failed and what the user
// does next. The "ISP fail" box itself keeps its fixed text.
#pragma once

#include "update/phase_result.h"

#include <QString>

namespace quelmar::sequence {

// `keepBlockKept`: the update failed after ERASE, and the controller's own
// bytes wait in the journal for its next update.
QString failureStage(const update::PhaseResult& cause, bool keepBlockKept);

// Label4 when the built-in image is not the one the build took: no update
// starts.
extern const QString kDamagedImageStage;

} // namespace quelmar::sequence
