#include "launch/engine_words.h"

#include "core/timing.h"

#include <QCoreApplication>

#include <chrono>

namespace quelmar::launch {

using update::Outcome;
using update::Phase;
using update::Problem;

namespace {

QString shown(const char* text) {
    return QCoreApplication::translate("launch/engine_words", text);
}

QString problemShown(Problem problem, int count) {
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::WriteFailed:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "write failed"));
    case Problem::ReleasedDuringWait:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "device released during a wait"));
    case Problem::ShortReply:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "short reply: %1 bytes")).arg(count);
    case Problem::LoaderSilent:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "loader stopped answering"));
    case Problem::DeviceGone:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "device gone"));
    case Problem::ReadFailed:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "read failed"));
    case Problem::UnaskedReports:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "loader sends reports unasked"));
    case Problem::NoEcho:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "no echo within %1 s of WRITE"))
            .arg(std::chrono::duration_cast<std::chrono::seconds>(timing::kEchoWindow).count());
    case Problem::Mismatch:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "byte differs"));
    case Problem::KeepBlockReadsDiffer:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "keep block reads differ"));
    case Problem::JournalFolderUnusable:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "journal folder cannot be written"));
    case Problem::EntryNotSetAside:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "journal entry not set aside"));
    case Problem::ErasedBesideUnreadableEntry:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words",
                                       "keep block erased and its journal entry unreadable, "
                                       "kept as"));
    case Problem::JournalNotWritten:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "journal not written"));
    case Problem::KeepBlockNotErased:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words",
                                       "keep block not erased: named entry not written"));
    case Problem::NamedBlockOtherLoader:
        return shown(
            QT_TRANSLATE_NOOP("launch/engine_words", "named keep block read from another loader"));
    case Problem::NoLoader:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "did not restart into its loader"));
    case Problem::OtherVersion:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "came back with another version"));
    case Problem::GoneBeforeOpen:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "gone before it could be opened"));
    case Problem::CannotOpen:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "it cannot be opened"));
    case Problem::Busy:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "held by another program"));
    }
    return QStringLiteral("?");
}

} // namespace

QString phaseShown(Phase phase) {
    switch (phase) {
    case Phase::KeepBlock:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "keep block"));
    case Phase::Erase:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "erase"));
    case Phase::Write:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "write"));
    case Phase::Echo:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "echo"));
    case Phase::Data:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "data"));
    case Phase::Verify:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "verify"));
    case Phase::Reset:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "reset"));
    case Phase::Restart:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "restart"));
    case Phase::Dump:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "dump"));
    }
    return QStringLiteral("?");
}

QString outcomeShown(Outcome outcome) {
    switch (outcome) {
    case Outcome::Ok:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "ok"));
    case Outcome::UpToDate:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "up-to-date"));
    case Outcome::Failed:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "failed"));
    case Outcome::NotBack:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "not-back"));
    case Outcome::NoAccess:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "no-access"));
    case Outcome::KeepBlockMissing:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "keep-block-missing"));
    case Outcome::Busy:
        return shown(QT_TRANSLATE_NOOP("launch/engine_words", "busy"));
    }
    return shown(QT_TRANSLATE_NOOP("launch/engine_words", "failed"));
}

QString reasonShown(const update::PhaseResult& result) {
    const QString text = problemShown(result.problem, result.count);
    if (result.detail.empty())
        return text;
    // A path follows its words; a system error follows a colon.
    return text +
           (result.problem == Problem::ErasedBesideUnreadableEntry ? QStringLiteral(" ")
                                                                   : QStringLiteral(": ")) +
           QString::fromStdString(result.detail);
}

} // namespace quelmar::launch
