#include "update/result_record.h"

#include "update/trace_record.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace quelmar::update {

QString outcomeWord(Outcome outcome) {
    switch (outcome) {
    case Outcome::Ok:
        return QStringLiteral("ok");
    case Outcome::UpToDate:
        return QStringLiteral("up-to-date");
    case Outcome::Failed:
        return QStringLiteral("failed");
    case Outcome::NotBack:
        return QStringLiteral("not-back");
    case Outcome::NoAccess:
        return QStringLiteral("no-access");
    case Outcome::KeepBlockMissing:
        return QStringLiteral("keep-block-missing");
    case Outcome::Busy:
        return QStringLiteral("busy");
    }
    return QStringLiteral("failed");
}

// Pads to four digits; a longer address keeps them all. Raising the digits also raises the prefix,
// which is then put back: 0x1f00 becomes 0X1F00, then 0x1F00.
QString addressText(std::uint32_t address) {
    return QStringLiteral("0x%1")
        .arg(address, 4, 16, QChar('0'))
        .toUpper()
        .replace(QStringLiteral("0X"), QStringLiteral("0x"));
}

// 14.06 becomes 140.6, rounds to 141 and returns as 14.1.
double secondsToTenth(double seconds) {
    return qRound(seconds * 10) / 10.0;
}

QString secondsText(double seconds) {
    return QString::number(secondsToTenth(seconds), 'f', 1);
}

QString phaseWord(Phase phase) {
    const std::string_view name = phaseName(phase);
    // The length goes along because a string_view need not end in a zero byte.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString phaseField(const UnitResult& r) {
    return phaseWord(r.cause.phase);
}

QString reasonField(const UnitResult& r) {
    return QString::fromStdString(reasonOf(r.cause));
}

QJsonObject resultFields(const UnitResult& r) {
    QJsonObject fields{{QStringLiteral("result"), outcomeWord(r.outcome)},
                       {QStringLiteral("old_version"), r.oldVersion},
                       {QStringLiteral("new_version"), r.newVersion},
                       {QStringLiteral("seconds"), secondsToTenth(r.seconds)}};
    if (r.outcome == Outcome::Failed) {
        fields.insert(QStringLiteral("phase"), phaseField(r));
        fields.insert(QStringLiteral("block"), r.cause.block);
        fields.insert(QStringLiteral("address"), addressText(r.cause.address));
    }
    if (r.outcome == Outcome::Failed || r.cause.problem != Problem::None)
        fields.insert(QStringLiteral("reason"), reasonField(r));
    if (r.outcome == Outcome::Busy) {
        fields.insert(QStringLiteral("held_by"), QString::fromStdString(r.heldBy.program));
        fields.insert(QStringLiteral("held_by_pid"), static_cast<qint64>(r.heldBy.pid));
    }
    // Only when it happened: a result without it had nothing set aside.
    if (!r.journalKeptAs.isEmpty())
        fields.insert(QStringLiteral("journal_kept_as"), r.journalKeptAs);
    // Whatever the outcome: a unit not back, or one that failed later, may
    // lack its bytes as well.
    if (r.keepBlockMissing) {
        fields.insert(QStringLiteral("keep_block_missing"), true);
        fields.insert(QStringLiteral("keep_block_candidates"),
                      QJsonArray::fromStringList(r.keepBlockCandidates));
    }
    if (!r.journalEntry.isEmpty())
        fields.insert(QStringLiteral("journal_entry"), r.journalEntry);
    // The journal that holds the bytes is on this PC only: the record, once
    // collected, lets any station give them back.
    if (r.keepBlockSaved && (!r.journalEntry.isEmpty() || r.keepBlockMissing))
        fields.insert(QStringLiteral("keep_block"), keepBlockRecord(*r.keepBlockSaved));
    return fields;
}

namespace {

const QString kSerialKey = QStringLiteral("serial");
const QString kLoaderKey = QStringLiteral("loader");
const QString kReadAtKey = QStringLiteral("read_at");
const QString kBytesKey = QStringLiteral("bytes");
// A USB string holds at most 126 characters.
constexpr qsizetype kLongestSerial = 126;

bool isUpperHex(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    });
}

} // namespace

QJsonObject keepBlockRecord(const JournalEntry& saved) {
    QJsonObject block{
        {kLoaderKey, QStringLiteral("%1:%2")
                         .arg(saved.vendorId, 4, 16, QLatin1Char('0'))
                         .arg(saved.productId, 4, 16, QLatin1Char('0'))
                         .toUpper()},
        {kReadAtKey, QDateTime::fromSecsSinceEpoch(saved.savedAt, Qt::UTC).toString(Qt::ISODate)},
        {kBytesKey,
         QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(saved.bytes.data()),
                                        static_cast<qsizetype>(saved.bytes.size()))
                                 .toHex()
                                 .toUpper())}};
    if (!saved.serial.empty())
        block.insert(kSerialKey, QString::fromStdString(saved.serial));
    return block;
}

std::optional<JournalEntry> keepBlockOfRecord(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject block = value.toObject();
    for (auto it = block.begin(); it != block.end(); ++it) {
        if (it.key() != kSerialKey && it.key() != kLoaderKey && it.key() != kReadAtKey &&
            it.key() != kBytesKey)
            return std::nullopt;
    }
    JournalEntry entry;
    if (block.contains(kSerialKey)) {
        const QJsonValue serial = block.value(kSerialKey);
        if (!serial.isString() || serial.toString().isEmpty() ||
            serial.toString().size() > kLongestSerial)
            return std::nullopt;
        entry.serial = serial.toString().toStdString();
    }
    const QString loader = block.value(kLoaderKey).toString();
    if (loader.size() != 9 || loader[4] != QLatin1Char(':') || !isUpperHex(loader.left(4)) ||
        !isUpperHex(loader.mid(5)))
        return std::nullopt;
    entry.vendorId = static_cast<std::uint16_t>(loader.left(4).toUInt(nullptr, 16));
    entry.productId = static_cast<std::uint16_t>(loader.mid(5).toUInt(nullptr, 16));
    const QString readAt = block.value(kReadAtKey).toString();
    const QDateTime time = QDateTime::fromString(readAt, Qt::ISODate);
    if (!readAt.endsWith(QLatin1Char('Z')) || !time.isValid())
        return std::nullopt;
    entry.savedAt = time.toSecsSinceEpoch();
    const QString bytes = block.value(kBytesKey).toString();
    if (bytes.size() != 2 * static_cast<qsizetype>(entry.bytes.size()) || !isUpperHex(bytes))
        return std::nullopt;
    const QByteArray raw = QByteArray::fromHex(bytes.toLatin1());
    std::copy(raw.begin(), raw.end(), entry.bytes.begin());
    return entry;
}

QJsonObject imageFields(const ImageInfo& image) {
    return {{QStringLiteral("image_version"), image.version},
            {QStringLiteral("image_checksum"), image.checksum},
            {QStringLiteral("image_sha256"), image.sha256}};
}

QJsonObject withImage(QJsonObject fields, const ImageInfo& image) {
    const QJsonObject added = imageFields(image);
    for (auto it = added.begin(); it != added.end(); ++it)
        fields.insert(it.key(), it.value());
    return fields;
}

} // namespace quelmar::update
