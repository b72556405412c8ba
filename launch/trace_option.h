// The trace every program writes on request (--trace FILE, --trace-limit
// MIB): reading the limit, opening the file, and the one word on stderr
// when a write fails, while the update goes on.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace quelmar::launch {

// The help line of --trace-limit.
QString traceLimitHelp();

// Reads a --trace-limit value; false with a sentence (no full stop) when
// it is not a whole number of MiB in range.
bool parseTraceLimit(const QString& value, std::uint64_t& bytes, QString& error);

// Whether openTrace would open `path`, told without creating or cutting
// anything: a program checks its trace with every other file it was given
// and opens it last, so that a refusal leaves an earlier trace as it was.
// An empty string, or the reason.
QString checkTrace(const QString& path);

// Opens the trace at `path` and, should a write fail later, has
// "PROGRAM: the trace PATH is incomplete: ..." said once on stderr.
// Returns an empty string, or the reason it cannot be opened.
QString openTrace(const QString& path, std::uint64_t limitBytes, const QString& programName);

// Also hands that sentence (without the program's name) to `listener`, on
// the thread whose write failed; an empty function stops it. A window
// passes it on to its own thread.
void alsoTellTraceIncomplete(std::function<void(const QString& sentence)> listener);

} // namespace quelmar::launch
