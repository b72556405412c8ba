/*
 * Widget-free functions that TForm1 calls at start, on close and from Timer2.
 */
#include "app/form_logic.h"

#include <QCoreApplication>
#include <QDir>

namespace quelmar::app {

// 10 gives "000A"; -1 gives "FFFFFFFF", since padding never shortens.
QString vidFieldText(std::int32_t vid) {
    // The setting is 32 bits wide; shown as the unsigned bits it holds.
    return QString::number(static_cast<std::uint32_t>(vid), 16).toUpper().rightJustified(4, '0');
}

QString programDirectory() {
    QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (!dir.endsWith(QDir::separator()))
        dir += QDir::separator();
    return dir;
}

// Runs from FormClose and again from the destructor; the second pass finds both pointers empty.
// Closing is set first, so code reached through release() already sees it.
void releaseOnClose(sequence::AppState& state) {
    state.Closing = true;
    for (devicelink::DevicePtr* ref : {&state.NormalDev, &state.LoaderDev}) {
        if (const devicelink::DevicePtr dev = *ref) {
            dev->release();
            ref->reset();
        }
    }
}

void rescanIfPending(sequence::AppState& state, const std::function<void()>& forcedRescan) {
    if (!state.PendingRescan)
        return;
    forcedRescan();
    state.PendingRescan = false;
}

} // namespace quelmar::app
