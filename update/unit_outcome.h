// What became of one controller, in one word of the engine's vocabulary.
#pragma once

namespace quelmar::update {

// Busy: another of our programs holds the controller's port (it is updating
// it); the unit was left alone, untouched.
enum class Outcome { Ok, UpToDate, Failed, NotBack, NoAccess, Busy };

} // namespace quelmar::update
