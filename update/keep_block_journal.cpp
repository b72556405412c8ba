#include "update/keep_block_journal.h"

#include "core/port_key.h"

#include "core/timing.h"
#include "update/journal_file.h"
#include "update/state_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace quelmar::update {

namespace {

using journal_file::kEntryPrefix;

const std::string kHeader = "quelmar-d115 keep block 1";

// Exactly four hex digits. Checking them first means std::stoul cannot throw here and never sees a
// sign, a space or a "0x" prefix, which it would accept.
bool parseHex16(const std::string& text, std::uint16_t& value) {
    if (text.size() != 4 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        }))
        return false;
    value = static_cast<std::uint16_t>(std::stoul(text, nullptr, 16));
    return true;
}

// A serial number on one line with no space in it: anything else as %XX.
std::string encodeSerial(const std::string& serial) {
    std::string text;
    for (const char c : serial) {
        // Through unsigned char, since a plain char may be negative: byte 0xE9 must compare as 233
        // and print as %E9. '%' is itself escaped so that decoding has one meaning: "A B%" becomes
        // "A%20B%25".
        const auto b = static_cast<unsigned char>(c);
        if (b > 0x20 && b < 0x7F && c != '%') {
            text += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", b);
            text += hex;
        }
    }
    return text;
}

std::optional<std::string> decodeSerial(const std::string& text) {
    std::string serial;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            serial += text[i];
            continue;
        }
        std::uint16_t value = 0;
        // Both digits must be there: in "%4" i + 2 is 2, equal to the size, and the text is
        // refused, while "%41" has size 3 and passes.
        if (i + 2 >= text.size())
            return std::nullopt;
        // The leading "00" lets the four-digit parser read two digits, so the value is at most
        // 0xFF and fits the cast below.
        if (!parseHex16("00" + text.substr(i + 1, 2), value))
            return std::nullopt;
        serial += static_cast<char>(value);
        i += 2;
    }
    return serial;
}

} // namespace

QString KeepBlockJournal::defaultDirectory() {
    return stateFolder();
}

KeepBlockJournal::KeepBlockJournal(QString directory) : directory_(std::move(directory)) {}

std::string KeepBlockJournal::keyOf(const std::string& port) {
    // The port lock names its file alike: a port's lock and entry share a name.
    return core::portFileName(port);
}

QString KeepBlockJournal::pathOf(const std::string& port) const {
    return directory_ + '/' + kEntryPrefix + QString::fromStdString(keyOf(port));
}

std::string KeepBlockJournal::format(const JournalEntry& entry) {
    char ids[16];
    std::snprintf(ids, sizeof ids, "%04X:%04X", entry.vendorId, entry.productId);
    // The port is written as its key, not as given, because lookup() compares the stored field
    // with keyOf() of the port asked for.
    std::string text = kHeader + "\nport " + keyOf(entry.port) + "\nloader " + ids + "\nsaved " +
                       std::to_string(entry.savedAt) + '\n';
    if (!entry.serial.empty())
        text += "serial " + encodeSerial(entry.serial) + '\n';
    text += "bytes";
    for (std::uint8_t b : entry.bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", b);
        text += hex;
    }
    text += '\n';
    return text;
}

// After the header the fields may come in any order, and lines with an unknown name are skipped.
// If a field is repeated, the last one counts. Port, loader, saved and bytes must all be present,
// so a file cut off early gives nullopt.
std::optional<JournalEntry> KeepBlockJournal::parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        return std::nullopt;
    JournalEntry entry;
    bool havePort = false, haveIds = false, haveSaved = false, haveBytes = false;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        if (name == "port") {
            havePort = static_cast<bool>(fields >> entry.port);
        } else if (name == "loader") {
            std::string ids;
            fields >> ids;
            // The size test comes first and keeps ids[4] and the two substr() calls in range.
            // "3A52:B115" has 9 characters and splits into 3A52 and B115.
            haveIds = ids.size() == 9 && ids[4] == ':' &&
                      parseHex16(ids.substr(0, 4), entry.vendorId) &&
                      parseHex16(ids.substr(5), entry.productId);
        } else if (name == "serial") {
            std::string encoded;
            fields >> encoded;
            const auto serial = decodeSerial(encoded);
            if (!serial)
                return std::nullopt;
            entry.serial = *serial;
        } else if (name == "saved") {
            haveSaved = static_cast<bool>(fields >> entry.savedAt);
        } else if (name == "bytes") {
            std::size_t count = 0;
            std::string hex;
            while (fields >> hex) {
                std::uint16_t value = 0;
                // The count is checked before the store below, so one value too many is refused
                // rather than written past the array.
                if (count == entry.bytes.size() || hex.size() != 2 ||
                    !parseHex16("00" + hex, value))
                    return std::nullopt;
                entry.bytes[count++] = static_cast<std::uint8_t>(value);
            }
            haveBytes = count == entry.bytes.size();
        }
    }
    if (!havePort || !haveIds || !haveSaved || !haveBytes)
        return std::nullopt;
    return entry;
}

bool KeepBlockJournal::folderUsable() const {
    return QDir().mkpath(directory_) && journalFolderUsable(directory_);
}

bool KeepBlockJournal::save(const JournalEntry& entry, std::string& error) const {
    if (!QDir().mkpath(directory_)) {
        error = "cannot create " + directory_.toStdString();
        return false;
    }
    return saveJournalFile(directory_, pathOf(entry.port), format(entry), error);
}

// Damaged and missing look the same here; a caller that must not overwrite a damaged file needs
// lookup().
std::optional<JournalEntry> KeepBlockJournal::find(const std::string& port) const {
    JournalLookup found = lookup(port);
    if (found.state != JournalLookup::State::Valid)
        return std::nullopt;
    return std::move(found.entry);
}

JournalLookup KeepBlockJournal::lookup(const std::string& port) const {
    std::string text;
    std::string error;
    switch (journal_file::readSmall(JournalFolder::current(), pathOf(port), text, error)) {
    case journal_file::Read::Missing:
        return {};
    case journal_file::Read::Text:
        break;
    default:
        return {JournalLookup::State::Damaged, {}};
    }
    auto entry = parse(text);
    if (!entry || entry->port != keyOf(port))
        return {JournalLookup::State::Damaged, {}};
    return {JournalLookup::State::Valid, std::move(*entry)};
}

// The content is not parsed, so a damaged file can be moved out of the way as well.
bool KeepBlockJournal::setAside(const std::string& port, std::int64_t now, QString& keptAs,
                                std::string& error) const {
    return moveAside(pathOf(port), now, keptAs, error);
}

bool KeepBlockJournal::moveAside(const QString& from, std::int64_t now, QString& keptAs,
                                 std::string& error) const {
    const JournalFolder here = JournalFolder::current();
    const QString base = directory_ + QStringLiteral("/aside-") + QFileInfo(from).fileName() + '-' +
                         QString::number(now);
    // Two set aside within a second get a count; none replaces another.
    std::string reason = std::strerror(EEXIST);
    for (int n = 0; n < 100; ++n) {
        keptAs = n == 0 ? base : base + '.' + QString::number(n);
        const JournalFolder::Move moved = here.moveInto(from, here, keptAs, reason);
        if (moved == JournalFolder::Move::Moved)
            return true;
        if (moved == JournalFolder::Move::Failed)
            break;
    }
    error = "cannot set aside " + from.toStdString() + ": " + reason;
    return false;
}

bool KeepBlockJournal::remove(const std::string& port) const {
    return removeJournalFile(pathOf(port));
}

namespace {

// A time to judge an entry's age by: none when it lies in the future (a
// clock set wrong, or a field written by hand) or is not positive.
std::optional<std::int64_t> usableTime(std::int64_t t, std::int64_t now) {
    if (t <= 0 || t > now)
        return std::nullopt;
    return t;
}

// Old only when every time there is to go by says so, and there is one.
bool isOld(std::optional<std::int64_t> saved, std::optional<std::int64_t> modified,
           std::int64_t oldest) {
    if (!saved && !modified)
        return false;
    // A missing time does not block, but a recent one does. With `oldest` at 1000, saved 900 and
    // modified 1100 is not old, while no saved time and modified 900 is. A time equal to `oldest`
    // is not old yet.
    return (!saved || *saved < oldest) && (!modified || *modified < oldest);
}

} // namespace

std::vector<EntrySetAside> KeepBlockJournal::prune(std::int64_t now,
                                                   const std::set<std::string>& keepPorts) const {
    const std::int64_t oldest =
        now - std::chrono::duration_cast<std::chrono::seconds>(timing::kJournalMaxAge).count();
    const QDir dir(directory_);
    const QStringList names =
        dir.entryList({kEntryPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    QStringList kept;
    for (const std::string& port : keepPorts)
        kept << kEntryPrefix + QString::fromStdString(keyOf(port));
    std::vector<EntrySetAside> setAside;
    for (const QString& name : names) {
        // A temporary file is nobody's entry: nothing restores from it, and
        // it may be another program's save under way.
        if (kept.contains(name) || journal_file::kindOf(name) != ListedEntry::Kind::Entry)
            continue;
        const QString path = dir.filePath(name);
        // The file itself, not what a link points to.
        const std::optional<std::int64_t> changed = journalFileModified(path);
        if (!changed)
            continue;
        std::optional<std::int64_t> saved;
        std::string text;
        std::string readError;
        if (journal_file::readSmall(JournalFolder::current(), path, text, readError) ==
            journal_file::Read::Text) {
            if (const auto entry = parse(text))
                saved = usableTime(entry->savedAt, now);
        }
        const auto modified = usableTime(*changed, now);
        if (!isOld(saved, modified, oldest))
            continue;
        EntrySetAside moved{path, {}};
        std::string error;
        if (moveAside(path, now, moved.keptAs, error))
            setAside.push_back(std::move(moved));
    }
    return setAside;
}

std::int64_t journalNow() {
    using namespace std::chrono;
    // The system clock, because the value is compared with file times and with `saved` fields
    // written in earlier runs; a steady clock has no such common origin.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool isErased(std::span<const std::uint8_t> bytes) {
    // An empty span gives true, as std::all_of does for an empty range.
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0xFF; });
}

} // namespace quelmar::update
