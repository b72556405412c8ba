// A gang worker's waits, each ended as close after its tick as the system
// allows, for as long as the object lives on that thread. One file per
// platform: sharp_waits_posix.cpp (the thread's timer slack at 1 ns, where
// the default lets a wait end 50 us late) and sharp_waits_windows.cpp (the
// system timer at 1 ms, where the default 15.6 ms would stretch a 30 ms
// tick to 31 ms or more).
#pragma once

namespace quelmar::update {

class SharpWaits {
public:
    SharpWaits();
    ~SharpWaits();
    SharpWaits(const SharpWaits&) = delete;
    SharpWaits& operator=(const SharpWaits&) = delete;
};

} // namespace quelmar::update
