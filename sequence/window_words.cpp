#include "sequence/window_words.h"

#include "update/phase.h"

namespace quelmar::sequence {

using update::Phase;

namespace {

QString phaseText(Phase phase) {
    switch (phase) {
    case Phase::KeepBlock:
        return QStringLiteral("reading the keep block");
    case Phase::Erase:
        return QStringLiteral("erasing");
    case Phase::Write:
    case Phase::Echo:
    case Phase::Data:
        return QStringLiteral("writing");
    case Phase::Verify:
        return QStringLiteral("verifying");
    case Phase::Reset:
        return QStringLiteral("resetting");
    case Phase::Restart:
        return QStringLiteral("restarting");
    case Phase::Dump:
        return QStringLiteral("reading the memory");
    }
    return {};
}

} // namespace

QString busyStage(const core::LockHolder& holder) {
    if (holder.program.empty())
        return QStringLiteral("Busy: another program is updating this controller");
    return QStringLiteral("Busy: %1 (pid %2) is updating this controller")
        .arg(QString::fromStdString(holder.program))
        .arg(holder.pid);
}

QString noLoaderStage() {
    return QStringLiteral("Controller did not restart into its loader: re-plug it, then press "
                          "DOWNLOAD again");
}

const QString kNoAccessStage =
    QStringLiteral("No access to the controller: install the udev rules");

const QString kKeepBlockMissingText = QStringLiteral(
    "Firmware written, but the keep block was found erased and no journal entry of this "
    "controller was found: its serial number and calibration are missing. "
    "'quelmar-d115-cli journal' lists the entries; 'quelmar-d115-cli update --port PORT "
    "--keep-block-from NAME' writes one back.");

QString failureStage(const update::PhaseResult& cause, bool keepBlockKept) {
    QString text = QStringLiteral("Update failed while %1").arg(phaseText(cause.phase));
    if (cause.block >= 0) {
        text +=
            QStringLiteral(", block %1 at 0x%2")
                .arg(cause.block)
                .arg(QStringLiteral("%1").arg(cause.address, 4, 16, QLatin1Char('0')).toUpper());
    }
    text += keepBlockKept ? QStringLiteral(". Its keep block is saved: unplug and re-plug the "
                                           "controller to update it again.")
                          : QStringLiteral(". Unplug and re-plug the controller to try again.");
    return text;
}

const QString kDamagedImageStage =
    QStringLiteral("Firmware image in this program damaged: install the program again");

} // namespace quelmar::sequence
