// What a simulated line did to each of its controllers, written to the trace
// beside the host's own lines, one SIM line per event, so that a run can be
// held against it afterwards: which fault each controller was given, and
// when it arrived, came back after a restart, dropped off and was taken away.
//   <ms> SIM <VID>:<PID> <port> arrive <number> <serial> <fault>
//   <ms> SIM <VID>:<PID> <port> loader|normal|vanish|away
// <fault> is none, bad-verify, unplug-write or no-access; the IDs are the
// controller's normal-mode ones whatever it shows now.
#pragma once

#include "simulator/scenario.h"

#include <optional>
#include <string>
#include <string_view>

namespace quelmar::sim {

enum class LineEventKind { Arrive, Loader, Normal, Vanish, Away };

struct LineEvent {
    long long ms = 0;
    std::string port;
    LineEventKind kind = LineEventKind::Arrive;
    // Arrive only.
    LineUnit unit;
    std::string serial;
};

// The record's word for what a controller was given.
std::string_view faultWord(const LineUnit& unit);

// Writes the event to the trace, when one is open. `unit` is read for
// Arrive only.
void traceLineEvent(const std::string& port, LineEventKind kind, const LineUnit& unit = {});

// A trace line read back; nullopt for every other line.
std::optional<LineEvent> parseLineEvent(std::string_view line);

} // namespace quelmar::sim
