#include "sequence/window_words.h"

#include "update/phase.h"

#include <QCoreApplication>

namespace quelmar::sequence {

using update::Phase;

namespace {

QString phaseText(Phase phase) {
    switch (phase) {
    case Phase::KeepBlock:
        return QCoreApplication::translate("sequence/window_words", "reading the keep block");
    case Phase::Erase:
        return QCoreApplication::translate("sequence/window_words", "erasing");
    case Phase::Write:
    case Phase::Echo:
    case Phase::Data:
        return QCoreApplication::translate("sequence/window_words", "writing");
    case Phase::Verify:
        return QCoreApplication::translate("sequence/window_words", "verifying");
    case Phase::Reset:
        return QCoreApplication::translate("sequence/window_words", "resetting");
    case Phase::Restart:
        return QCoreApplication::translate("sequence/window_words", "restarting");
    case Phase::Dump:
        return QCoreApplication::translate("sequence/window_words", "reading the memory");
    }
    return {};
}

} // namespace

QString busyStage(const core::LockHolder& holder) {
    if (holder.program.empty())
        return QCoreApplication::translate("sequence/window_words",
                                           "Busy: another program is updating this controller");
    return QCoreApplication::translate("sequence/window_words",
                                       "Busy: %1 (pid %2) is updating this controller")
        .arg(QString::fromStdString(holder.program))
        .arg(holder.pid);
}

QString noLoaderStage() {
    return QCoreApplication::translate(
        "sequence/window_words",
        "Controller did not restart into its loader: re-plug it, then press "
        "DOWNLOAD again");
}

QString noAccessStage() {
    return QCoreApplication::translate("sequence/window_words",
                                       "No access to the controller: install the udev rules");
}

QString keepBlockMissingText() {
    return QCoreApplication::translate(
        "sequence/window_words",
        "Firmware written, but the keep block was found erased and no journal entry of this "
        "controller was found: its serial number and calibration are missing. "
        "'quelmar-d115-cli journal' lists the entries; 'quelmar-d115-cli update --port PORT "
        "--keep-block-from NAME' writes one back.");
}

QString failureStage(const update::PhaseResult& cause, bool keepBlockKept) {
    QString text = QCoreApplication::translate("sequence/window_words", "Update failed while %1")
                       .arg(phaseText(cause.phase));
    if (cause.block >= 0) {
        text +=
            QCoreApplication::translate("sequence/window_words", ", block %1 at 0x%2")
                .arg(cause.block)
                .arg(QStringLiteral("%1").arg(cause.address, 4, 16, QLatin1Char('0')).toUpper());
    }
    text += keepBlockKept
                ? QCoreApplication::translate("sequence/window_words",
                                              ". Its keep block is saved: unplug and re-plug the "
                                              "controller to update it again.")
                : QCoreApplication::translate("sequence/window_words",
                                              ". Unplug and re-plug the controller to try again.");
    return text;
}

QString damagedImageStage() {
    return QCoreApplication::translate(
        "sequence/window_words",
        "Firmware image in this program damaged: install the program again");
}

} // namespace quelmar::sequence
