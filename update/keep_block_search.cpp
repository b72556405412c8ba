#include "update/keep_block_search.h"

#include "core/safe_open.h"
#include "update/result_record.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quelmar::update {

namespace {

// Blocks kept to name in a refusal; more are counted, not kept.
constexpr std::size_t kBlocksKept = 16;

struct Matches {
    std::vector<KeepBlockSource> blocks;
    std::optional<KeepBlockSource> erased;

    void add(KeepBlockSource found) {
        if (isErased(found.entry.bytes)) {
            if (!erased)
                erased = std::move(found);
            return;
        }
        const bool known = std::any_of(blocks.begin(), blocks.end(), [&](const auto& b) {
            return b.entry.bytes == found.entry.bytes;
        });
        if (!known && blocks.size() < kBlocksKept)
            blocks.push_back(std::move(found));
    }
};

void matchLine(const QByteArray& line, const std::string& serial, const QString& where,
               Matches& matches) {
    // Only a record that carries a keep block is parsed at all.
    if (!line.contains("\"keep_block\":"))
        return;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return; // a line a crash cut short, or no record
    const auto entry = keepBlockOfRecord(document.object().value(QStringLiteral("keep_block")));
    if (entry && entry->serial == serial)
        matches.add({where, {}, *entry});
}

// Reads `path` line by line; false with the reason when it cannot.
bool matchFile(const QString& path, const std::string& serial, Matches& matches, QString& reason) {
    std::string error;
    const core::ReadFile file = core::openRegularForReading(path.toStdString(), error);
    if (!file.isOpen()) {
        reason = QString::fromStdString(error);
        return false;
    }
    QByteArray line;
    bool tooLong = false;
    long lineNumber = 1;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.fd(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (n == 0)
            break;
        for (const char* c = buffer; c < buffer + n;) {
            const char* end = static_cast<const char*>(std::memchr(c, '\n', buffer + n - c));
            const char* stop = end ? end : buffer + n;
            if (!tooLong && static_cast<std::size_t>(line.size() + (stop - c)) > kLongestRecordLine)
                tooLong = true;
            if (!tooLong)
                line.append(c, stop - c);
            c = end ? end + 1 : stop;
            if (!end)
                break;
            if (!tooLong)
                matchLine(line, serial, QStringLiteral("%1:%2").arg(path).arg(lineNumber), matches);
            line.clear();
            tooLong = false;
            ++lineNumber;
        }
    }
    if (!tooLong && !line.isEmpty())
        matchLine(line, serial, QStringLiteral("%1:%2").arg(path).arg(lineNumber), matches);
    return true;
}

} // namespace

KeepBlockSearch findKeepBlock(const std::string& serial, const KeepBlockJournal& journal,
                              const QStringList& recordsFiles) {
    KeepBlockSearch search;
    if (serial.empty())
        return search;
    Matches matches;
    for (const ListedEntry& listed : journal.list()) {
        if (listed.entry && listed.entry->serial == serial)
            matches.add({listed.fileName, listed.fileName.toStdString(), *listed.entry});
    }
    for (const QString& path : recordsFiles) {
        QString reason;
        if (!matchFile(path, serial, matches, reason)) {
            search.result = KeepBlockSearch::Result::FileUnusable;
            search.file = path;
            search.reason = reason;
            return search;
        }
    }
    if (matches.blocks.size() == 1)
        search.result = KeepBlockSearch::Result::Found;
    else if (matches.blocks.size() > 1)
        search.result = KeepBlockSearch::Result::Several;
    else if (matches.erased)
        search.result = KeepBlockSearch::Result::OnlyErased;
    search.blocks = std::move(matches.blocks);
    if (search.result == KeepBlockSearch::Result::OnlyErased)
        search.blocks.push_back(std::move(*matches.erased));
    return search;
}

} // namespace quelmar::update
