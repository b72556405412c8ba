// The options of the window programs (the updater's window and the station):
// --simulate, --trace, --trace-limit, --help and --version. Parsed without side effects and
// acted on before the window system starts, so help, the version and a usage
// error need no display.
#pragma once

#include <QString>
#include <QStringList>

#include "devicelink/trace.h"
#include "launch/metrics_option.h"

#include <cstdint>
#include <optional>

namespace quelmar::launch {

struct WindowOptions {
    std::optional<QString> simulate;       // scenario name; unset for real devices
    QString tracePath;                     // empty: no trace
    QString resultsPath;                   // --results FILE; empty: the program's default
    std::optional<MetricsAddress> metrics; // --metrics; unset: not served
    // --operator, --lot, --work-order as given (the station checks them);
    // empty: not set.
    QString operatorName;
    QString lot;
    QString workOrder;
    std::uint64_t traceLimitBytes = devicelink::trace::kDefaultLimitBytes;
    bool help = false;
    bool version = false;
    QString error; // set when the options cannot be used; exit code 2
    QString helpText;
};

// `arguments` as the program got them, program first; `description` heads
// the help; `takesResults` adds --results FILE and `takesMetrics`
// --metrics [ADDRESS:]PORT, `takesShiftFields` --operator NAME, --lot LOT
// and --work-order ORDER (the station). Needs no application object.
WindowOptions parseWindowOptions(const QStringList& arguments, const QString& description,
                                 bool takesResults = false, bool takesMetrics = false,
                                 bool takesShiftFields = false);

// What ends a window program before its window opens: prints the help, the
// version or the usage error, or a trace or --results file that cannot be
// written, checked without opening either. Returns the exit code when the
// program ends here.
std::optional<int> actBeforeWindow(const WindowOptions& options, const QString& programName,
                                   const QString& version);

// Opens the trace the options ask for: last of the files a program opens,
// since opening cuts it. The exit code when it cannot.
std::optional<int> openTraceOf(const WindowOptions& options, const QString& programName);

} // namespace quelmar::launch
