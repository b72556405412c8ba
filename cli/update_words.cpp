#include "cli/update_words.h"

#include "cli/exit_codes.h"
#include "cli/terminal_text.h"
#include "core/timing.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>

namespace quelmar::cli {

using update::Notice;
using update::Outcome;
using update::Phase;
using update::Problem;
using update::RunProblem;
using update::UnitResult;
using update::UnitStep;

namespace {

// The cast cuts toward zero, so 1500 ms is shown as 1 s and a wait below one second would read as
// 0.
long long secondsOf(std::chrono::milliseconds wait) {
    return std::chrono::duration_cast<std::chrono::seconds>(wait).count();
}

// What went wrong in the loader's phases, after "failed in the <phase>".
QString problemWords(const update::PhaseResult& cause) {
    const QString detail = QString::fromStdString(cause.detail);
    switch (cause.problem) {
    case Problem::None:
        return {};
    case Problem::WriteFailed:
        return QCoreApplication::translate("cli/update_words", "a report could not be sent");
    case Problem::ReleasedDuringWait:
        return QCoreApplication::translate("cli/update_words",
                                           "the controller was let go during a wait");
    case Problem::ShortReply:
        return QCoreApplication::translate("cli/update_words", "a reply of only %1 bytes came")
            .arg(cause.count);
    case Problem::LoaderSilent:
        return QCoreApplication::translate("cli/update_words", "the loader stopped answering");
    case Problem::DeviceGone:
        return QCoreApplication::translate("cli/update_words", "the controller was unplugged");
    case Problem::ReadFailed:
        return QCoreApplication::translate("cli/update_words", "a reply could not be read");
    case Problem::UnaskedReports:
        return QCoreApplication::translate("cli/update_words",
                                           "the loader kept sending reports nobody asked for");
    case Problem::NoEcho:
        return QCoreApplication::translate("cli/update_words",
                                           "the loader did not answer WRITE within %1 s")
            .arg(secondsOf(timing::kEchoWindow));
    case Problem::Mismatch:
        return QCoreApplication::translate("cli/update_words",
                                           "a byte read back differs from the image");
    case Problem::KeepBlockReadsDiffer:
        return QCoreApplication::translate("cli/update_words",
                                           "the keep block read differently each time");
    case Problem::ErasedBesideUnreadableEntry:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "its keep block is erased and its journal entry is unreadable "
                   "(set aside as %1)")
            .arg(detail);
    case Problem::KeepBlockNotErased:
        return QCoreApplication::translate(
            "cli/update_words", "its keep block holds its own bytes, so the named entry was not "
                                "written over them; nothing was erased");
    case Problem::NamedBlockOtherLoader:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "the named keep block was read from another loader (%1), so it "
                   "was not written; nothing was erased")
            .arg(detail);
    case Problem::EntryNotSetAside:
    case Problem::JournalNotWritten:
    case Problem::JournalFolderUnusable:
    case Problem::NoLoader:
    case Problem::OtherVersion:
    case Problem::GoneBeforeOpen:
    case Problem::CannotOpen:
    case Problem::Busy:
        break;
    }
    return detail;
}

QString whereOf(const update::PhaseResult& cause) {
    QString where =
        QCoreApplication::translate("cli/update_words", "the ") + launch::phaseShown(cause.phase);
    if (cause.block >= 0)
        where += QCoreApplication::translate("cli/update_words", " of block %1 at %2")
                     .arg(cause.block)
                     .arg(update::addressText(cause.address));
    return where;
}

// The journal keeps the controller's own data across the erase; without it
// nothing is erased, and only a writable journal helps.
QString journalSentence(const QString& port, const update::PhaseResult& cause) {
    const QString detail = QString::fromStdString(cause.detail);
    QString what;
    switch (cause.problem) {
    case Problem::JournalFolderUnusable:
        what = QCoreApplication::translate("cli/update_words",
                                           "the journal folder %1 cannot be written")
                   .arg(detail);
        break;
    case Problem::EntryNotSetAside:
        what = QCoreApplication::translate("cli/update_words",
                                           "its old journal entry could not be moved aside (%1)")
                   .arg(detail);
        break;
    default:
        what =
            QCoreApplication::translate("cli/update_words", "the journal could not be written (%1)")
                .arg(detail);
        break;
    }
    return QCoreApplication::translate(
               "cli/update_words",
               "The update of the controller at port %1 stopped before anything was "
               "erased: %2. Make the journal folder writable (it is "
               "$XDG_STATE_HOME/quelmar-d115, or ~/.local/state/quelmar-d115), then "
               "run the update again; the controller waits in its loader.")
        .arg(port, what);
}

QString busySentence(const QString& port, const core::LockHolder& holder) {
    const QString who = holder.program.empty()
                            ? QCoreApplication::translate("cli/update_words", "another program")
                            : QCoreApplication::translate("cli/update_words", "%1 (pid %2)")
                                  .arg(printable(QString::fromStdString(holder.program)))
                                  .arg(holder.pid);
    return QCoreApplication::translate(
               "cli/update_words",
               "The controller at port %1 is being updated by %2; it was left alone. "
               "Let that update end, then run this one again if it is still needed.")
        .arg(port, who);
}

QString keepBlockMissingSentence(const QString& port, const QStringList& candidates) {
    const QString where =
        candidates.isEmpty()
            ? QCoreApplication::translate(
                  "cli/update_words",
                  "No journal entry here might hold them; if the controller failed "
                  "on another port, under another user or on another PC, run the "
                  "update there again.")
            : QCoreApplication::translate("cli/update_words",
                                          "Journal entries that might hold them: %1.")
                  .arg(candidates.join(QStringLiteral(", ")));
    return QCoreApplication::translate(
               "cli/update_words",
               "The controller at port %1 has its new firmware, but its keep block "
               "(serial number and calibration) was found erased and no journal "
               "entry of this controller was there to restore it. %2 "
               "'quelmar-d115-cli journal' lists them; 'quelmar-d115-cli update "
               "--port %1 --keep-block-from NAME' writes one back, and "
               "'quelmar-d115-cli update --port %1 --keep-block-for SERIAL --records "
               "FILE' the one that the results FILE of the station where it failed "
               "holds for the serial number on its label.")
        .arg(port, where);
}

QString noAccessSentence(const QString& port, const UnitResult& r) {
    if (r.cause.problem == Problem::Busy) {
        const QString holder = QString::fromStdString(r.cause.detail);
        return QCoreApplication::translate(
                   "cli/update_words",
                   "The controller at port %1 is held by another program%2. Close it, "
                   "then run the update again.")
            .arg(port, holder.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(holder));
    }
    // Gone before its open: the rules have nothing to do with it.
    if (r.cause.problem == Problem::GoneBeforeOpen)
        return QCoreApplication::translate("cli/update_words",
                                           "The controller at port %1 was unplugged before it "
                                           "could be opened. Plug it in again to update it.")
            .arg(port);
    switch (r.step) {
    case UnitStep::AwaitLoader:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "The controller at port %1 restarted into its loader, but the "
                   "loader cannot be opened. ")
                   .arg(port) +
               udevHint();
    case UnitStep::AwaitComeback:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "The controller at port %1 came back but cannot be opened to "
                   "read its version. ")
                   .arg(port) +
               udevHint();
    case UnitStep::Claim:
    case UnitStep::Update:
        break;
    }
    return QCoreApplication::translate(
               "cli/update_words", "The controller at port %1 is present but cannot be opened. ")
               .arg(port) +
           udevHint();
}

} // namespace

QString noticeText(const Notice& notice) {
    switch (notice.kind) {
    case Notice::Kind::KeepBlockRestored:
        return QCoreApplication::translate("cli/update_words",
                                           "keep block restored from the journal");
    case Notice::Kind::KeepBlockErasedNoEntry:
        return QCoreApplication::translate(
            "cli/update_words", "keep block found erased and no journal entry of this controller "
                                "to restore it from: written as read, so it is missing");
    case Notice::Kind::EntrySetAside:
        switch (notice.why) {
        case Notice::Why::EntryUnreadable:
            return QCoreApplication::translate("cli/update_words",
                                               "journal entry unreadable: kept as %1")
                .arg(notice.keptAs);
        case Notice::Why::EntryFromOtherLoader:
            return QCoreApplication::translate("cli/update_words",
                                               "journal entry from another loader: kept as %1")
                .arg(notice.keptAs);
        case Notice::Why::EntryOfOtherSerial:
            return QCoreApplication::translate("cli/update_words",
                                               "journal entry of another serial number: kept as %1")
                .arg(notice.keptAs);
        case Notice::Why::OtherBytesNamed:
            return QCoreApplication::translate(
                       "cli/update_words",
                       "journal entry holds other bytes than the ones named: kept as %1")
                .arg(notice.keptAs);
        case Notice::Why::KeepBlockDiffers:
        case Notice::Why::None:
            break;
        }
        return QCoreApplication::translate("cli/update_words",
                                           "keep block differs from the journal: entry kept as %1")
            .arg(notice.keptAs);
    case Notice::Kind::CopyRetired:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "a set-aside journal copy of this keep block is needless now: "
                   "retired to %1")
            .arg(notice.keptAs);
    case Notice::Kind::LeftAlone:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "already runs firmware %1; left alone (--force updates it anyway)")
            .arg(notice.version);
    }
    return {};
}

QString failureSentence(const UnitResult& r, const QString& imageVersion,
                        const QString& resultsPath) {
    const QString port = QString::fromStdString(r.port);
    switch (r.outcome) {
    case Outcome::Ok:
    case Outcome::UpToDate:
        return {};
    case Outcome::KeepBlockMissing:
        return keepBlockMissingSentence(port, r.keepBlockCandidates);
    case Outcome::NoAccess:
        return noAccessSentence(port, r);
    case Outcome::Busy:
        return busySentence(port, r.heldBy);
    case Outcome::NotBack: {
        const QString notBack =
            QCoreApplication::translate(
                "cli/update_words",
                "The controller at port %1 was updated and reset but did not come "
                "back in normal mode within %2 s. Unplug it and plug it in again; "
                "'quelmar-d115-cli list' shows its version.")
                .arg(port)
                .arg(secondsOf(timing::kRestartWait));
        // Not back, and without its keep block as well: both need a hand.
        return r.keepBlockMissing ? notBack + QLatin1Char(' ') +
                                        keepBlockMissingSentence(port, r.keepBlockCandidates)
                                  : notBack;
    }
    case Outcome::Failed:
        break;
    }
    switch (r.cause.problem) {
    case Problem::NoLoader:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "The controller at port %1 did not restart into its loader within "
                   "%2 s. Unplug it, plug it in again and run the update again.")
            .arg(port)
            .arg(secondsOf(timing::kLoaderWait));
    case Problem::OtherVersion:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "The controller at port %1 came back with firmware %2, not %3. Run "
                   "the update again with --force.")
            .arg(port, printable(r.newVersion), imageVersion);
    case Problem::JournalFolderUnusable:
    case Problem::JournalNotWritten:
    case Problem::EntryNotSetAside:
        return journalSentence(port, r.cause);
    case Problem::KeepBlockNotErased:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "The controller at port %1 holds its own keep block (it does not "
                   "read erased), so the named keep block was not written over it; "
                   "nothing was erased.")
            .arg(port);
    case Problem::NamedBlockOtherLoader:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "The named keep block was read from a loader of other IDs than "
                   "the controller's at port %1 (%2), so it was not written; nothing "
                   "was erased.")
            .arg(port, QString::fromStdString(r.cause.detail));
    default:
        break;
    }
    // Once ERASE is out the controller's own bytes are only in the port's
    // entry, which another port, another account or another PC never finds.
    if (!r.journalEntry.isEmpty()) {
        QString text =
            QCoreApplication::translate("cli/update_words",
                                        "The update of the controller at port %1 failed in %2: %3. "
                                        "It stays in its loader, and its keep block is kept in %4: "
                                        "plug it into the same port (%1) and run the update again "
                                        "as the same user on this PC, which writes it back.")
                .arg(port, whereOf(r.cause), problemWords(r.cause), r.journalEntry);
        // The results record holds it too, for any other station.
        if (r.keepBlockSaved && !r.keepBlockSaved->serial.empty() && !resultsPath.isEmpty())
            text +=
                QCoreApplication::translate(
                    "cli/update_words", " On another PC, 'quelmar-d115-cli update --port PORT "
                                        "--keep-block-for %1 --records %2', with a copy of this "
                                        "results file, writes it back.")
                    .arg(printable(QString::fromStdString(r.keepBlockSaved->serial)),
                         printable(resultsPath));
        return text;
    }
    return QCoreApplication::translate(
               "cli/update_words",
               "The update of the controller at port %1 failed in %2: %3. It stays in "
               "its loader: plug it in again and run the update again.")
        .arg(port, whereOf(r.cause), problemWords(r.cause));
}

QString runProblemSentence(const RunProblem& problem) {
    switch (problem.kind) {
    case RunProblem::Kind::SeveralPresent: {
        QStringList ports;
        for (const std::string& port : problem.ports)
            ports << QString::fromStdString(port);
        return QCoreApplication::translate(
                   "cli/update_words",
                   "%1 controllers are present (ports %2): pick one with --port PORT, "
                   "or update them all with --all.")
            .arg(ports.size())
            .arg(ports.join(QStringLiteral(", ")));
    }
    case RunProblem::Kind::NoneFound:
        return QCoreApplication::translate(
            "cli/update_words", "No controller found. Plug one in, or give it time with --wait "
                                "SECONDS.");
    case RunProblem::Kind::NoneWithinWait:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "No controller was plugged in within %1 s. Check the cable and the "
                   "hub, or wait longer with --wait.")
            .arg(problem.seconds);
    }
    return {};
}

QString keepBlockSearchSentence(const update::KeepBlockSearch& search, const QString& serial,
                                const QString& journalFolder) {
    using Result = update::KeepBlockSearch::Result;
    const QString who =
        QCoreApplication::translate("cli/update_words", "the controller %1").arg(printable(serial));
    QStringList where;
    for (const update::KeepBlockSource& source : search.blocks)
        where << printable(source.where);
    switch (search.result) {
    case Result::Found:
        return {};
    case Result::NoneFound:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "No keep block of %1 is recorded in the journal (%2) or in the "
                   "--records files given: name the results files of the station "
                   "where it failed with --records FILE.")
            .arg(who, journalFolder);
    case Result::Several:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "Different keep blocks are recorded for %1 (%2), so none was "
                   "written: name only the records of the station where it failed "
                   "with --records, or one journal file with --keep-block-from NAME.")
            .arg(who, where.join(QStringLiteral(", ")));
    case Result::OnlyErased:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "The keep block recorded for %1 (%2) is erased itself, so it holds "
                   "nothing to write back: name the records of the station where it "
                   "failed first with --records.")
            .arg(who, where.join(QStringLiteral(", ")));
    case Result::FileUnusable:
        return QCoreApplication::translate(
                   "cli/update_words",
                   "Cannot read the records file %1: %2. Name regular files with "
                   "--records.")
            .arg(printable(search.file), search.reason);
    }
    return {};
}

QString sleepRefusalText(const update::SleepRefusal& why) {
    // The bus's own message says most; without one, what failed.
    QString cause = why.errorMessage;
    if (cause.isEmpty())
        cause = why.kind == update::SleepRefusal::Kind::NoSystemBus
                    ? QCoreApplication::translate("cli/update_words",
                                                  "the system bus cannot be reached")
                    : QCoreApplication::translate("cli/update_words", "logind refused the lock");
    return QCoreApplication::translate("cli/update_words", "sleep is not held off: %1")
        .arg(printable(cause));
}

QString damagedImageSentence(const update::ImageIntegrity& integrity) {
    return QCoreApplication::translate(
               "cli/update_words",
               "The firmware image built into this program is damaged: its SHA-256 is "
               "%1, where the build made it %2. No controller is updated; install the "
               "program again.")
        .arg(integrity.found, integrity.expected);
}

} // namespace quelmar::cli
