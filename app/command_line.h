// The options of quelmar-d115. Parsed without side effects so main decides
// what to print and with which exit code, before a display is needed.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quelmar::app {

struct CommandLine {
    std::optional<QString> simulate; // scenario name; unset for real devices
    QString tracePath;               // empty: no trace
    bool help = false;
    bool version = false;
    QString error; // set when the options cannot be used; exit code 2
    QString helpText;
};

// `arguments` as the program got them, program first. Needs no application
// object, so the options are read before the window system starts.
CommandLine parseCommandLine(const QStringList& arguments);

} // namespace quelmar::app
