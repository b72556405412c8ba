#include "station/station_words.h"

#include "devicelink/udev_rules.h"
#include "update/result_record.h"
#include "update/trace_record.h"

#include <QCoreApplication>
#include <QStringList>

#include <utility>

namespace quelmar::station {

using update::Notice;
using update::Outcome;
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

QString noAccessText(const update::UnitResult& r, const devicelink::UdevRules& rules) {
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
    switch (rules.state) {
    case devicelink::UdevRules::State::InPlace:
        return QCoreApplication::translate(
                   "station/station_words",
                   "Cannot be opened, though the udev rules are in place (%1): "
                   "re-plug it; a session without a local seat needs the group rule "
                   "(docs/building.md, remote and kiosk sessions)")
            .arg(QString::fromStdString(rules.file));
    case devicelink::UdevRules::State::PackageMissing:
        return QCoreApplication::translate(
                   "station/station_words",
                   "Cannot be opened: the package's udev rules are missing; put them "
                   "back (%1), then re-plug it")
            .arg(QString::fromLatin1(devicelink::kUdevRulesReinstallCommand));
    case devicelink::UdevRules::State::NotInstalled:
        break;
    }
    return QCoreApplication::translate(
               "station/station_words",
               "Cannot be opened: the udev rules are not installed; in the source "
               "folder run %1, then re-plug it")
        .arg(QString::fromLatin1(devicelink::kUdevRulesInstallCommand));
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

QString tallyText(const update::Tally& t, double unitsPerHour) {
    const QString rate = unitsPerHour > 0
                             ? QCoreApplication::translate("station/station_words", "%1 per hour")
                                   .arg(qRound(unitsPerHour))
                             : QCoreApplication::translate("station/station_words", "- per hour");
    return QCoreApplication::translate("station/station_words",
                                       "Units %1   OK %2   up to date %3   %4")
        .arg(t.units)
        .arg(t.ok)
        .arg(t.upToDate)
        .arg(rate);
}

QString needingAHandText(const update::Tally& t) {
    // The kinds the command-line updater's tally names, each a different
    // thing to do with the unit.
    const std::pair<int, QString> kinds[] = {
        {t.failed, QCoreApplication::translate("station/station_words", "failed %1")},
        {t.keepBlockMissing,
         QCoreApplication::translate("station/station_words", "keep block missing %1")},
        {t.notBack, QCoreApplication::translate("station/station_words", "did not come back %1")},
        {t.noAccess, QCoreApplication::translate("station/station_words", "not opened %1")},
        {t.busy, QCoreApplication::translate("station/station_words", "busy %1")},
    };
    QStringList named;
    for (const auto& [count, words] : kinds) {
        if (count > 0)
            named << words.arg(count);
    }
    if (named.isEmpty())
        return QCoreApplication::translate("station/station_words", "Needs a hand: none");
    return QCoreApplication::translate("station/station_words", "Needs a hand: %1")
        .arg(named.join(QStringLiteral("   ")));
}

QString openFailureFlagText(int count, const QString& word, const QDateTime& time) {
    const QString when = time.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
    if (count == 1)
        return QCoreApplication::translate("station/station_words", "OPEN FAILURE: %1 at %2")
            .arg(word, when);
    return QCoreApplication::translate("station/station_words",
                                       "%1 OPEN FAILURES, latest: %2 at %3")
        .arg(count)
        .arg(word, when);
}

QString openFailuresTitleText(int count) {
    if (count == 0)
        return QCoreApplication::translate("station/station_words", "Open failures: none");
    return QCoreApplication::translate("station/station_words", "Open failures: %1").arg(count);
}

QString openFailureRowText(const QDateTime& time, const std::string& port, const QString& word,
                           const QString& detail) {
    QString text = QCoreApplication::translate("station/station_words", "%1   Port %2   %3")
                       .arg(time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                            QString::fromStdString(port), word);
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    return text;
}

QString acknowledgedText(const std::string& port, int howMany, int left) {
    const QString what =
        howMany == 1
            ? QCoreApplication::translate("station/station_words", "failure acknowledged")
            : QCoreApplication::translate("station/station_words", "%1 failures acknowledged")
                  .arg(howMany);
    const QString rest =
        left == 0   ? QCoreApplication::translate("station/station_words", "no open failure left")
        : left == 1 ? QCoreApplication::translate("station/station_words", "1 open failure left")
                    : QCoreApplication::translate("station/station_words", "%1 open failures left")
                          .arg(left);
    return QCoreApplication::translate("station/station_words", "Port %1: %2; %3.")
        .arg(QString::fromStdString(port), what, rest);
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

QString exportExistsText(const QString& path) {
    return QCoreApplication::translate(
               "station/station_words",
               "%1 is there already, perhaps an earlier export. Replace it?")
        .arg(path);
}

QString exportKeptText(const QString& path) {
    return QCoreApplication::translate("station/station_words",
                                       "Nothing exported: %1 is kept as it was")
        .arg(path);
}

namespace {

QString failedStep(const update::UnitResult& r, const QString& port) {
    switch (r.cause.problem) {
    case Problem::JournalFolderUnusable:
    case Problem::JournalNotWritten:
    case Problem::EntryNotSetAside:
        return QCoreApplication::translate(
                   "station/station_words",
                   "Nothing was erased, but this station cannot keep its data: leave "
                   "it in port %1 and call a technician")
            .arg(port);
    case Problem::OtherVersion:
        return QCoreApplication::translate("station/station_words",
                                           "It came back with firmware %1: take it to rework")
            .arg(r.newVersion);
    default:
        break;
    }
    // After ERASE its own bytes wait in this station's journal, for this port.
    if (!r.journalEntry.isEmpty())
        return QCoreApplication::translate(
                   "station/station_words",
                   "Put it back into port %1 to update it again; if it fails again, "
                   "take it to rework")
            .arg(port);
    if (r.cause.problem == Problem::DeviceGone || r.cause.problem == Problem::ReleasedDuringWait)
        return QCoreApplication::translate(
                   "station/station_words",
                   "It was pulled out during the update: put it back into port %1")
            .arg(port);
    return QCoreApplication::translate(
               "station/station_words",
               "Unplug it and put it back into port %1; if it fails again, take it "
               "to rework")
        .arg(port);
}

QString noAccessStep(const update::UnitResult& r, const QString& port,
                     const devicelink::UdevRules& rules) {
    switch (r.cause.problem) {
    case Problem::GoneBeforeOpen:
        return QCoreApplication::translate(
                   "station/station_words",
                   "Pulled out before it could be opened: put it back into port %1")
            .arg(port);
    case Problem::Busy:
        return noAccessText(r);
    default:
        break;
    }
    if (rules.state == devicelink::UdevRules::State::InPlace)
        return QCoreApplication::translate(
                   "station/station_words",
                   "Cannot be opened: unplug it and put it back into port %1; if it "
                   "stays so, call a technician")
            .arg(port);
    return QCoreApplication::translate(
        "station/station_words", "Cannot be opened: this computer lacks the udev rules; call a "
                                 "technician");
}

} // namespace

QString nextStepText(const update::UnitResult& r, const devicelink::UdevRules& rules) {
    const QString port = QString::fromStdString(r.port);
    switch (r.outcome) {
    case Outcome::Failed:
        return failedStep(r, port);
    case Outcome::NoAccess:
        return noAccessStep(r, port, rules);
    case Outcome::KeepBlockMissing:
        return QCoreApplication::translate(
            "station/station_words",
            "Updated, but its serial number and calibration are missing: take "
            "it to rework");
    case Outcome::NotBack:
        return QCoreApplication::translate(
                   "station/station_words",
                   "Updated, but it did not come back: unplug it and put it back "
                   "into port %1")
            .arg(port);
    case Outcome::Busy:
        return busyText(r);
    case Outcome::Ok:
    case Outcome::UpToDate:
        break;
    }
    return {};
}

QString tileDetailsText(const QString& shown, const update::UnitResult& r) {
    QString detail;
    switch (r.outcome) {
    case Outcome::Failed:
        detail = failureText(r);
        break;
    case Outcome::NoAccess:
        detail = noAccessText(r);
        break;
    case Outcome::KeepBlockMissing:
        detail = keepBlockMissingText(r);
        break;
    case Outcome::Ok:
    case Outcome::UpToDate:
    case Outcome::NotBack:
    case Outcome::Busy:
        break;
    }
    if (detail.isEmpty() || detail == shown)
        return shown;
    return shown + QStringLiteral("\n") + detail;
}

} // namespace quelmar::station
