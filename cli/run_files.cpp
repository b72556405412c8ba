#include "cli/run_files.h"

#include "cli/exit_codes.h"
#include "cli/update_words.h"
#include "core/safe_open.h"
#include "launch/trace_option.h"
#include "update/keep_block_search.h"

#include <QCoreApplication>
#include <cstdio>
#include <string>

namespace quelmar::cli {

namespace {

const QString kChooseAnother = QCoreApplication::translate(
    "cli/run_files", "Choose a regular file in a directory you can write to.");

void sayOnStderr(const QString& sentence) {
    std::fputs(qPrintable(sentence + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

QString traceRefusal(const QString& path, const QString& reason) {
    return QCoreApplication::translate("cli/run_files",
                                       "quelmar-d115-cli: cannot write the trace to %1: %2. %3")
        .arg(path, reason, kChooseAnother);
}

QString resultsRefusal(const QString& path, const QString& reason) {
    return QCoreApplication::translate("cli/run_files", "Cannot write the results to %1: %2. %3")
        .arg(path, reason, kChooseAnother);
}

// Why a file or name the options give cannot be used, told without opening
// any file; empty when all can.
QString firstRefusal(const Options& options, RunFiles& files) {
    if (!options.tracePath.isEmpty()) {
        if (const QString reason = launch::checkTrace(options.tracePath); !reason.isEmpty())
            return traceRefusal(options.tracePath, reason);
    }
    std::string reason;
    if (!options.resultsPath.isEmpty() &&
        !core::checkWritable(options.resultsPath.toStdString(), core::OpenMode::Append, reason))
        return resultsRefusal(options.resultsPath, QString::fromStdString(reason));
    // The dump's file is written once the controller is read: a file that
    // cannot be is said before the wait, not after it.
    if (options.command == Command::Dump &&
        !core::checkReplaceable(options.dumpFile.toStdString(), reason))
        return QCoreApplication::translate("cli/run_files",
                                           "quelmar-d115-cli: cannot write the dump to %1: %2. %3")
            .arg(options.dumpFile, QString::fromStdString(reason), kChooseAnother);
    if (!options.keepBlockFrom.isEmpty()) {
        const auto entry = update::KeepBlockJournal().named(options.keepBlockFrom, reason);
        if (!entry)
            return QCoreApplication::translate(
                       "cli/run_files",
                       "Cannot use %1: %2. 'quelmar-d115-cli journal' lists the names.")
                .arg(options.keepBlockFrom, QString::fromStdString(reason));
        if (update::isErased(entry->bytes))
            return QCoreApplication::translate(
                       "cli/run_files",
                       "Cannot use %1: its keep block is erased, so it holds nothing "
                       "to write back. 'quelmar-d115-cli journal' lists the names.")
                .arg(options.keepBlockFrom);
        // A file named by hand is taken whatever loader it came from.
        files.keepBlockFrom = update::NamedKeepBlock{
            entry->bytes, entry->serial, options.keepBlockFrom.toStdString(), std::nullopt};
    }
    if (!options.keepBlockFor.isEmpty()) {
        const update::KeepBlockJournal journal;
        const update::KeepBlockSearch search = update::findKeepBlock(
            options.keepBlockFor.toStdString(), journal, options.recordsFiles);
        if (search.result != update::KeepBlockSearch::Result::Found)
            return keepBlockSearchSentence(search, options.keepBlockFor, journal.directory());
        const update::KeepBlockSource& found = search.blocks.front();
        files.keepBlockFrom =
            update::NamedKeepBlock{found.entry.bytes, found.entry.serial, found.journalFile,
                                   std::pair(found.entry.vendorId, found.entry.productId)};
        files.keepBlockFound = true;
        files.foundIn = found.where;
    }
    return {};
}

} // namespace

std::optional<int> openRunFiles(const Options& options, RunFiles& files) {
    if (const QString refusal = firstRefusal(options, files); !refusal.isEmpty()) {
        sayOnStderr(refusal);
        return kExitUsage;
    }
    // Appending cuts nothing; the trace goes last, once all else is open.
    if (!options.resultsPath.isEmpty()) {
        QString reason;
        if (!files.results.open(options.resultsPath, reason)) {
            sayOnStderr(resultsRefusal(options.resultsPath, reason));
            return kExitUsage;
        }
    }
    if (!options.tracePath.isEmpty()) {
        const QString reason = launch::openTrace(options.tracePath, options.traceLimitBytes,
                                                 QStringLiteral("quelmar-d115-cli"));
        if (!reason.isEmpty()) {
            sayOnStderr(traceRefusal(options.tracePath, reason));
            return kExitUsage;
        }
    }
    return std::nullopt;
}

} // namespace quelmar::cli
