#include "cli/exit_codes.h"

#include "devicelink/udev_rules.h"

#include <QCoreApplication>

namespace quelmar::cli {

QString udevHint() {
    const devicelink::UdevRules rules = devicelink::findUdevRules();
    switch (rules.state) {
    case devicelink::UdevRules::State::InPlace:
        return QCoreApplication::translate(
                   "cli/exit_codes",
                   "This is likely the udev rules: they are in place (%1) but gave "
                   "this session no access; unplug and re-plug the controller. A "
                   "session without a local seat needs the group rule (\"Remote and "
                   "kiosk sessions\" in the building manual).")
            .arg(QString::fromStdString(rules.file));
    case devicelink::UdevRules::State::PackageMissing:
        return QCoreApplication::translate(
                   "cli/exit_codes",
                   "This is likely the udev rules: the package's are missing; put "
                   "them back (%1), then unplug and re-plug the controller.")
            .arg(QString::fromLatin1(devicelink::kUdevRulesReinstallCommand));
    case devicelink::UdevRules::State::NotInstalled:
        break;
    }
    return QCoreApplication::translate(
               "cli/exit_codes",
               "This is likely the udev rules: install them, in the source folder: "
               "%1; then unplug and re-plug the controller.")
        .arg(QString::fromLatin1(devicelink::kUdevRulesInstallCommand));
}

} // namespace quelmar::cli
