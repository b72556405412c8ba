#include "update/state_folder.h"

#include <QDir>

namespace quelmar::update {

QString stateFolder() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/quelmar-d115");
}

} // namespace quelmar::update
