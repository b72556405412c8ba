// What became of one controller, in one word of the engine's vocabulary.
#pragma once

namespace quelmar::update {

enum class Outcome { Ok, UpToDate, Failed, NotBack, NoAccess };

} // namespace quelmar::update
