// Points the user's state folder at a temporary directory for as long as it
// lives (XDG_STATE_HOME on Linux, LOCALAPPDATA on Windows, where the port
// locks move with it), so the keep-block journal of a test never touches the
// user's own.
#pragma once

#include "update/state_folder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

namespace quelmar::testing {

class ScopedStateHome {
public:
    ScopedStateHome() : xdg_("XDG_STATE_HOME"), local_("LOCALAPPDATA") {
        qputenv("XDG_STATE_HOME", dir_.path().toLocal8Bit());
        qputenv("LOCALAPPDATA", QDir::toNativeSeparators(dir_.path()).toLocal8Bit());
    }
    ScopedStateHome(const ScopedStateHome&) = delete;
    ScopedStateHome& operator=(const ScopedStateHome&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    // Where the journal's files go.
    QString journalDir() const { return update::stateFolder(); }

private:
    // A variable as it was, given back at the end.
    class Saved {
    public:
        explicit Saved(const char* name)
            : name_(name), value_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {}
        ~Saved() {
            if (had_)
                qputenv(name_, value_);
            else
                qunsetenv(name_);
        }
        Saved(const Saved&) = delete;
        Saved& operator=(const Saved&) = delete;

    private:
        const char* name_;
        QByteArray value_;
        bool had_;
    };

    QTemporaryDir dir_;
    Saved xdg_;
    Saved local_;
};

} // namespace quelmar::testing
