#include "station/station_words.h"

#include "update/result_record.h"
#include "update/trace_record.h"

#include <QCoreApplication>

namespace quelmar::station {

using update::Notice;
using update::Problem;

QString noticeText(const Notice& notice) {
    switch (notice.kind) {
    case Notice::Kind::KeepBlockRestored:
        return QCoreApplication::translate("station/station_words",
                                           "Keep block restored from the journal");
    case Notice::Kind::KeepBlockErasedNoEntry:
        return QCoreApplication::translate(
            "station/station_words", "Keep block found erased, none of this unit in the journal: "
                                     "written as read");
    case Notice::Kind::EntrySetAside:
        return QCoreApplication::translate("station/station_words",
                                           "Old journal entry set aside as %1")
            .arg(notice.keptAs);
    case Notice::Kind::CopyRetired:
        return QCoreApplication::translate(
                   "station/station_words",
                   "Its set-aside keep block copy is needless now: retired to %1")
            .arg(notice.keptAs);
    case Notice::Kind::LeftAlone:
        return QCoreApplication::translate("station/station_words",
                                           "Already runs firmware %1; left alone")
            .arg(notice.version);
    }
    return {};
}

QString failureText(const update::UnitResult& r) {
    const update::PhaseResult& cause = r.cause;
    switch (cause.problem) {
    case Problem::JournalFolderUnusable:
        return QCoreApplication::translate(
                   "station/station_words",
                   "Journal folder %1 cannot be written: make it writable, then "
                   "re-plug")
            .arg(QString::fromStdString(cause.detail));
    case Problem::JournalNotWritten:
    case Problem::EntryNotSetAside:
        return QCoreApplication::translate(
                   "station/station_words",
                   "Journal not written (%1): make its folder writable, then re-plug")
            .arg(QString::fromStdString(cause.detail));
    default:
        break;
    }
    QString where = launch::phaseShown(cause.phase);
    if (cause.block >= 0)
        where += QCoreApplication::translate("station/station_words", ", block %1 at %2")
                     .arg(cause.block)
                     .arg(update::addressText(cause.address));
    else if (cause.address != 0)
        where += QCoreApplication::translate("station/station_words", " at %1")
                     .arg(update::addressText(cause.address));
    const QString reason = launch::reasonShown(cause);
    QString text = reason.isEmpty() ? where : QStringLiteral("%1: %2").arg(where, reason);
    // After ERASE the unit's own bytes are only in its port's entry, and in
    // its results record, which any station can find by the serial number.
    if (!r.journalEntry.isEmpty()) {
        const bool known = r.keepBlockSaved && !r.keepBlockSaved->serial.empty();
        const QString elsewhere =
            known ? QCoreApplication::translate(
                        "station/station_words",
                        ", or on another PC with its results record (--keep-block-for "
                        "%1)")
                        .arg(QString::fromStdString(r.keepBlockSaved->serial))
                  : QString();
        text += QCoreApplication::translate(
                    "station/station_words",
                    ". Plug it into the same port and run again as the same user%1; "
                    "its keep block is in %2")
                    .arg(elsewhere, r.journalEntry);
    }
    return text;
}

QString keepBlockMissingText(const update::UnitResult& r) {
    const QString where = r.keepBlockCandidates.isEmpty()
                              ? QCoreApplication::translate("station/station_words",
                                                            "no journal entry here might hold them")
                              : QCoreApplication::translate("station/station_words",
                                                            "entries that might hold them: %1")
                                    .arg(r.keepBlockCandidates.join(QStringLiteral(", ")));
    return QCoreApplication::translate(
               "station/station_words",
               "Updated, but its keep block was erased and no entry of this unit "
               "was found: serial number and calibration missing; %1")
        .arg(where);
}

QString noAccessText(const update::UnitResult& r) {
    if (r.cause.problem == Problem::GoneBeforeOpen)
        return QCoreApplication::translate("station/station_words",
                                           "Unplugged before it could be opened");
    if (r.cause.problem == Problem::Busy) {
        const QString holder = QString::fromStdString(r.cause.detail);
        return holder.isEmpty()
                   ? QCoreApplication::translate("station/station_words",
                                                 "Held by another program: close it, then re-plug")
                   : QCoreApplication::translate("station/station_words",
                                                 "Held by %1: close it, then re-plug")
                         .arg(holder);
    }
    return QCoreApplication::translate("station/station_words",
                                       "Cannot be opened: install the udev rules, then re-plug it");
}

QString busyText(const update::UnitResult& r) {
    if (r.heldBy.program.empty())
        return QCoreApplication::translate("station/station_words",
                                           "Another program is updating it; left alone");
    return QCoreApplication::translate("station/station_words",
                                       "%1 (pid %2) is updating it; left alone")
        .arg(QString::fromStdString(r.heldBy.program))
        .arg(r.heldBy.pid);
}

QString copiesWaitingText(std::optional<int> copies) {
    if (!copies)
        return QCoreApplication::translate(
            "station/station_words",
            "Journal: its folder cannot be read, so the copies set aside there "
            "cannot be counted (quelmar-d115-cli journal says why)");
    if (*copies == 0)
        return {};
    if (*copies == 1)
        return QCoreApplication::translate(
            "station/station_words",
            "Journal: 1 set-aside copy waits for its unit (quelmar-d115-cli "
            "journal lists it)");
    return QCoreApplication::translate(
               "station/station_words",
               "Journal: %1 set-aside copies wait for their unit (quelmar-d115-cli "
               "journal lists them)")
        .arg(*copies);
}

QString runProblemText(const update::RunProblem& problem) {
    switch (problem.kind) {
    case update::RunProblem::Kind::SeveralPresent:
    case update::RunProblem::Kind::NoneFound:
    case update::RunProblem::Kind::NoneWithinWait:
        break;
    }
    // The station takes every controller present, so only finding none is
    // told; the others cannot happen with its settings.
    return QCoreApplication::translate(
        "station/station_words",
        "No controller is plugged in. Plug controllers in and press Update all "
        "now, or start the line.");
}

QString sleepRefusalText(const update::SleepRefusal& why) {
    QString cause = why.errorMessage;
    if (cause.isEmpty())
        cause =
            why.kind == update::SleepRefusal::Kind::NoSystemBus
                ? QCoreApplication::translate("station/station_words",
                                              "the system bus cannot be reached")
                : QCoreApplication::translate("station/station_words", "logind refused the lock");
    return QCoreApplication::translate(
               "station/station_words",
               "Sleep is not held off: %1. Keep the computer awake until the updates "
               "end.")
        .arg(cause);
}

QString damagedImageText(const update::ImageIntegrity& integrity) {
    return QCoreApplication::translate(
               "station/station_words",
               "The firmware image built into this station is damaged (SHA-256 %1, "
               "built as %2): no update starts. Install the program again.")
        .arg(integrity.found, integrity.expected);
}

} // namespace quelmar::station
