// `journal`: what the keep-block journal holds, so that a controller whose
// keep block is missing can be given its bytes back by name.
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/terminal_text.h"
#include "update/keep_block_journal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace quelmar::cli {

namespace {

// Enough of the block to tell one unit's from another's: the serial number
// the factory writes at its start.
constexpr int kFirstBytes = 16;

// Written by its length in bytes and flushed at once, so that a reader on a pipe gets each entry
// as it is listed.
void print(std::FILE* stream, const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

QString firstBytes(const update::KeepBlockBytes& bytes) {
    QStringList hex;
    // The block must hold at least kFirstBytes bytes. Each takes two digits, padded with a zero:
    // 0x0a and 0xff come out as "0A FF".
    for (int i = 0; i < kFirstBytes; ++i)
        hex << QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    return hex.join(QLatin1Char(' '));
}

QString savedText(std::int64_t savedAt) {
    // Seconds since 1970 shown as UTC, so that an entry reads the same in whatever time zone the
    // journal is listed.
    return QDateTime::fromSecsSinceEpoch(savedAt).toUTC().toString(Qt::ISODate);
}

QString loaderText(const update::JournalEntry& entry) {
    // toUpper() runs last, over both numbers: 0xa5 and 0x1f give "00A5:001F".
    return QStringLiteral("%1:%2")
        .arg(entry.vendorId, 4, 16, QLatin1Char('0'))
        .arg(entry.productId, 4, 16, QLatin1Char('0'))
        .toUpper();
}

using Kind = update::ListedEntry::Kind;
using Problem = update::ListedEntry::Problem;

QString kindWord(Kind kind) {
    switch (kind) {
    case Kind::Entry:
        return QStringLiteral("entry");
    case Kind::SetAside:
        return QStringLiteral("set-aside");
    case Kind::Temporary:
        return QStringLiteral("temporary");
    case Kind::Retired:
        return QStringLiteral("retired");
    case Kind::Other:
        break;
    }
    return QStringLiteral("other");
}

// Why a file holds no entry, in a few words.
QString reasonOf(const update::ListedEntry& listed) {
    switch (listed.problem) {
    case Problem::None:
        break;
    case Problem::Folder:
        return QCoreApplication::translate("cli/journal_command", "a folder, not a file");
    case Problem::Link:
        return QCoreApplication::translate("cli/journal_command", "a symbolic link, not followed");
    case Problem::Special:
        return QCoreApplication::translate("cli/journal_command", "not a regular file");
    case Problem::CannotRead:
        return QCoreApplication::translate("cli/journal_command", "cannot be read (%1)")
            .arg(QString::fromStdString(listed.error));
    case Problem::TooLarge:
        return QCoreApplication::translate("cli/journal_command", "too large for an entry");
    case Problem::NotAnEntry:
        // A crash cut the save short before its rename: the entry it was to
        // replace, if any, is the whole one.
        return listed.kind == Kind::Temporary
                   ? QCoreApplication::translate("cli/journal_command",
                                                 "a save cut short, not a whole entry")
                   : QCoreApplication::translate("cli/journal_command", "not in the entry's form");
    case Problem::NotJournalName:
        return QCoreApplication::translate("cli/journal_command", "not a journal file");
    }
    return {};
}

QJsonObject jsonOf(const update::ListedEntry& listed) {
    QJsonObject o{{QStringLiteral("name"), listed.fileName},
                  {QStringLiteral("kind"), kindWord(listed.kind)},
                  {QStringLiteral("set_aside"), listed.kind == Kind::SetAside},
                  {QStringLiteral("readable"), listed.entry.has_value()},
                  {QStringLiteral("waits_for_unit"), update::waitsForItsUnit(listed)}};
    if (!listed.entry) {
        o.insert(QStringLiteral("reason"), reasonOf(listed));
        return o;
    }
    const update::JournalEntry& e = *listed.entry;
    o.insert(QStringLiteral("port"), QString::fromStdString(e.port));
    o.insert(QStringLiteral("loader"), loaderText(e));
    if (!e.serial.empty())
        o.insert(QStringLiteral("serial"), QString::fromStdString(e.serial));
    o.insert(QStringLiteral("saved"), savedText(e.savedAt));
    o.insert(QStringLiteral("erased"), update::isErased(e.bytes));
    o.insert(QStringLiteral("first_bytes"), firstBytes(e.bytes));
    return o;
}

QString lineOf(const update::ListedEntry& listed) {
    if (listed.problem == Problem::NotJournalName)
        return QStringLiteral("%1  %2").arg(printable(listed.fileName), reasonOf(listed));
    if (!listed.entry)
        return QCoreApplication::translate("cli/journal_command", "%1  unreadable: %2")
            .arg(printable(listed.fileName), printable(reasonOf(listed)));
    const update::JournalEntry& e = *listed.entry;
    const QString serial =
        e.serial.empty() ? QStringLiteral("-") : printable(QString::fromStdString(e.serial));
    // An erased entry holds nothing to write back; said so, not hidden.
    const QString bytes =
        update::isErased(e.bytes) ? QStringLiteral("erased") : firstBytes(e.bytes);
    return QCoreApplication::translate("cli/journal_command",
                                       "%1  port %2  loader %3  serial %4  saved %5  bytes %6")
        .arg(printable(listed.fileName), printable(QString::fromStdString(e.port)), loaderText(e),
             serial, savedText(e.savedAt), bytes);
}

// The last line: what is left for an operator to see to, and what no
// longer needs anyone.
QString summaryOf(const std::vector<update::ListedEntry>& files) {
    const int waiting = update::copiesWaiting(files);
    const auto retired = std::count_if(files.begin(), files.end(), [](const auto& f) {
        return f.kind == Kind::Retired && f.entry.has_value();
    });
    QString text =
        waiting == 0   ? QCoreApplication::translate("cli/journal_command",
                                                     "No set-aside copy waits for its unit")
        : waiting == 1 ? QCoreApplication::translate("cli/journal_command",
                                                     "1 set-aside copy waits for its unit")
                       : QCoreApplication::translate("cli/journal_command",
                                                     "%1 set-aside copies wait for their unit")
                             .arg(waiting);
    if (retired > 0)
        text += QCoreApplication::translate("cli/journal_command", "; %1 retired").arg(retired);
    return text + QLatin1Char('.');
}

} // namespace

int runJournal(const Options& options) {
    const update::KeepBlockJournal journal;
    const update::JournalListing listing = journal.listing();
    if (listing.folder == update::JournalListing::Folder::Unreadable) {
        print(stderr, QCoreApplication::translate(
                          "cli/journal_command",
                          "The journal folder %1 cannot be read: %2. Its files may hold "
                          "the only copy of a controller's keep block: make it a "
                          "folder you can read (or run as the user who updated the "
                          "controllers), then list it again.")
                          .arg(journal.directory(), QString::fromStdString(listing.error)));
        return kExitFailed;
    }
    for (const update::ListedEntry& item : listing.files) {
        if (options.json)
            print(stdout,
                  QString::fromUtf8(QJsonDocument(jsonOf(item)).toJson(QJsonDocument::Compact)));
        else
            print(stdout, lineOf(item));
    }
    if (listing.files.empty() && !options.json)
        print(stderr,
              QCoreApplication::translate("cli/journal_command", "No journal entries in %1.")
                  .arg(journal.directory()));
    else if (!options.json)
        print(stdout, summaryOf(listing.files));
    return kExitOk;
}

} // namespace quelmar::cli
