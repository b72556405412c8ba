#include "update/result_record.h"

#include "update/trace_record.h"

#include <QJsonArray>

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

QString addressText(std::uint32_t address) {
    return QStringLiteral("0x%1")
        .arg(address, 4, 16, QChar('0'))
        .toUpper()
        .replace(QStringLiteral("0X"), QStringLiteral("0x"));
}

double secondsToTenth(double seconds) {
    return qRound(seconds * 10) / 10.0;
}

QString secondsText(double seconds) {
    return QString::number(secondsToTenth(seconds), 'f', 1);
}

QString phaseWord(Phase phase) {
    const std::string_view name = phaseName(phase);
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
    return fields;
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
