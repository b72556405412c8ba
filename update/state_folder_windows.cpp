#include "update/state_folder.h"

#include "core/windows_api.h"

#include <QDir>

namespace quelmar::update {

QString stateFolder() {
    // The user's local application data, which never roams to another
    // machine: a journal entry belongs to the controller on this one. The
    // port locks live beside it (core/port_lock).
    QString base = QString::fromStdString(core::windows::localAppData());
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/AppData/Local");
    return QDir::fromNativeSeparators(base) + QStringLiteral("/quelmar-d115/state");
}

} // namespace quelmar::update
