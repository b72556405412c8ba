// Points XDG_STATE_HOME at a temporary directory for as long as it lives, so
// the keep-block journal of a test never touches the user's own.
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

namespace quelmar::testing {

class ScopedStateHome {
public:
    ScopedStateHome()
        : previous_(qgetenv("XDG_STATE_HOME")),
          hadPrevious_(qEnvironmentVariableIsSet("XDG_STATE_HOME")) {
        qputenv("XDG_STATE_HOME", dir_.path().toLocal8Bit());
    }
    ~ScopedStateHome() {
        if (hadPrevious_)
            qputenv("XDG_STATE_HOME", previous_);
        else
            qunsetenv("XDG_STATE_HOME");
    }
    ScopedStateHome(const ScopedStateHome&) = delete;
    ScopedStateHome& operator=(const ScopedStateHome&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    // Where the journal's files go.
    QString journalDir() const { return dir_.path() + QStringLiteral("/quelmar-d115"); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_;
};

} // namespace quelmar::testing
