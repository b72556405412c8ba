// How a gang's run ended.
#pragma once

namespace quelmar::update {

// What became of each unit came before, in GangObserver::unitResult.
enum class RunEnd {
    Done,           // every unit started has its result
    Interrupted,    // interrupt(), once the running units had their results
    SeveralPresent, // several controllers and neither all, loop nor a port
    NoController,   // none present, or none within the wait
};

} // namespace quelmar::update
