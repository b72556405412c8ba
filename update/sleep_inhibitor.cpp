// What the sleep lock says and does alike on every platform.
#include "update/sleep_inhibitor.h"

namespace quelmar::update {

QString SleepInhibitor::reasonFor(const QStringList& ports) {
    return ports.size() == 1 ? QStringLiteral("Updating the controller firmware at USB port %1")
                                   .arg(ports.front())
                             : QStringLiteral("Updating the controller firmware at USB ports %1")
                                   .arg(ports.join(QStringLiteral(", ")));
}

void SleepInhibitor::refused(SleepRefusal refusal) {
    if (told_)
        return;
    told_ = true;
    if (unavailable)
        unavailable(refusal);
}

} // namespace quelmar::update
