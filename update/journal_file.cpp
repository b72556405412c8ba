#include "update/journal_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quelmar::update::journal_file {

namespace {

// save() names its temporary file after the entry, with mkostemp's six
// letters or digits: ".new-XXXXXX" at the end. Told without a regular
// expression, as the gang's workers ask too: Qt's JIT stack of a worker
// thread cannot be freed safely at its end under MinGW.
bool endsAsTemporary(const QString& whole) {
    // One final line break aside, as the expression's "$" that said it before.
    const QString name = whole.endsWith(QLatin1Char('\n')) ? whole.chopped(1) : whole;
    const QString mark = QStringLiteral(".new-");
    constexpr qsizetype kLetters = 6;
    if (name.size() < mark.size() + kLetters ||
        !name.sliced(name.size() - kLetters - mark.size()).startsWith(mark))
        return false;
    const QString letters = name.sliced(name.size() - kLetters);
    return std::all_of(letters.begin(), letters.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    });
}

} // namespace

ListedEntry::Kind kindOf(const QString& name) {
    if (name.startsWith(kAsidePrefix))
        return ListedEntry::Kind::SetAside;
    if (!name.startsWith(kEntryPrefix))
        return ListedEntry::Kind::Other;
    return endsAsTemporary(name) ? ListedEntry::Kind::Temporary : ListedEntry::Kind::Entry;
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
