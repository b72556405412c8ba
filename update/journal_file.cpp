#include "update/journal_file.h"

#include <QRegularExpression>

#include <cerrno>
#include <cstring>

namespace quelmar::update::journal_file {

ListedEntry::Kind kindOf(const QString& name) {
    // save() names its temporary file after the entry, with mkostemp's six
    // letters or digits.
    static const QRegularExpression temporary(QStringLiteral("\\.new-[A-Za-z0-9]{6}$"));
    if (name.startsWith(kAsidePrefix))
        return ListedEntry::Kind::SetAside;
    if (!name.startsWith(kEntryPrefix))
        return ListedEntry::Kind::Other;
    return temporary.match(name).hasMatch() ? ListedEntry::Kind::Temporary
                                            : ListedEntry::Kind::Entry;
}

Read readSmall(const JournalFolder& folder, const QString& name, std::string& text,
               std::string& error) {
    return folder.readSmall(name, kMaxFileSize, text, error);
}

ListedEntry listed(const JournalFolder& folder, const QString& name, ListedEntry::Kind kind) {
    ListedEntry item;
    item.fileName = name;
    item.kind = kind;
    if (kind == ListedEntry::Kind::Other) {
        item.problem = ListedEntry::Problem::NotJournalName;
        return item;
    }
    std::string text;
    switch (readSmall(folder, name, text, item.error)) {
    case Read::Text:
        item.entry = KeepBlockJournal::parse(text);
        if (!item.entry)
            item.problem = ListedEntry::Problem::NotAnEntry;
        break;
    case Read::Missing: // gone since the folder was read
    case Read::CannotRead:
        item.problem = ListedEntry::Problem::CannotRead;
        break;
    case Read::Folder:
        item.problem = ListedEntry::Problem::Folder;
        break;
    case Read::Link:
        item.problem = ListedEntry::Problem::Link;
        break;
    case Read::Special:
        item.problem = ListedEntry::Problem::Special;
        break;
    case Read::TooLarge:
        item.problem = ListedEntry::Problem::TooLarge;
        break;
    }
    if (item.problem == ListedEntry::Problem::CannotRead && item.error.empty())
        item.error = std::strerror(ENOENT);
    return item;
}

} // namespace quelmar::update::journal_file
