// What became of one controller, in one word of the engine's vocabulary.
#pragma once

namespace quelmar::update {

// KeepBlockMissing: the image is written and verified, but the keep block
// read erased and no entry of this unit was there to restore it from: the
// controller works, without its serial number and calibration.
// Busy: another of our programs holds the controller's port (it is updating
// it); the unit was left alone, untouched.
enum class Outcome { Ok, UpToDate, Failed, NotBack, NoAccess, KeepBlockMissing, Busy };

} // namespace quelmar::update
