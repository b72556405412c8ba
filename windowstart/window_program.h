// The one start-up of the two window programs, the updater's window and the
// station: options first, then the application object, the window the
// program builds, its event loop, and the trace closed after it.
#pragma once

#include "devicelink/hid_backend.h"
#include "launch/window_options.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quelmar::windowstart {

struct WindowProgram {
    QString name; // the executable's name, as help and errors say it
    QString version;
    QString description;       // heads the help
    QString displayName;       // the application's display name: the window's title
    bool takesResults = false; // --results FILE
    bool takesMetrics = false; // --metrics [ADDRESS:]PORT
    // --operator NAME, --lot LOT, --work-order ORDER
    bool takesShiftFields = false;
    // Names the desktop entry the window belongs to; empty leaves it to the
    // window system.
    QString desktopFileName;

    // Runs once the options are read, before the window system starts, so
    // what it refuses needs no display, and before the trace is opened, so a
    // refusal leaves an earlier trace as it was. An exit code ends the
    // program there. May be empty.
    std::function<std::optional<int>(const launch::WindowOptions&)> prepare;
    // Builds and shows the window. What it returns lives while the event
    // loop runs and is destroyed when the loop ends, before the trace closes.
    std::function<std::unique_ptr<QObject>(const launch::WindowOptions&)> openWindow;
};

// The backend the options choose: the simulated scenario or the machine's
// devices. Null for an unknown scenario name.
std::unique_ptr<devicelink::HidBackend> backendOf(const launch::WindowOptions& options);

// The whole program: returns its exit code.
int runWindowProgram(int argc, char* argv[], const WindowProgram& program);

} // namespace quelmar::windowstart
