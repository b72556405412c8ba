// The races of a real device list, played by the simulated one when a
// scenario sets race=N. hidapi's list comes from libusb, which learns of a
// plug change from udev a little after the program's own notice, and udev
// tells of one change in several events. So, each drawn from N:
//   - a vanished identity may stay listed for a while (up to
//     timing.staleListing), in some listings and not in others; opening it
//     fails as gone;
//   - a notice may come up to timing.lateNotice late, and some come twice;
//   - a restart's drop off the bus may get no notice of its own, and the
//     new identity may come sooner: its notice then tells of both, and the
//     host lists the loader before it has handled the normal identity's
//     removal.
// UI thread only, as the backend that draws from it.
#pragma once

#include "simulator/sim_timing.h"

#include <chrono>
#include <random>

namespace quelmar::sim {

class ListRaces {
public:
    // Seed 0: no races; every draw gives what a calm list does.
    ListRaces(int seed, const SimTiming& timing);

    bool on() const { return on_; }
    // How long an identity that has just vanished may still be listed.
    std::chrono::milliseconds staleFor();
    // Whether a listing made now still shows such an identity.
    bool listsStale();
    // How much later than usual a notice comes.
    std::chrono::milliseconds lateBy();
    // Whether a notice comes a second time, and how long after the first.
    bool twice();
    // Whether a restart's drop off the bus goes untold.
    bool dropUntold();
    // How long a restart takes, `usual` at most.
    std::chrono::milliseconds restartDelay(std::chrono::milliseconds usual);

private:
    bool chance(int percent);
    std::chrono::milliseconds upTo(std::chrono::milliseconds most);

    bool on_;
    SimTiming timing_;
    std::mt19937 rng_;
};

} // namespace quelmar::sim
