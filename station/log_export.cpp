#include "station/log_export.h"

#include "core/safe_open.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <string>

namespace quelmar::station {

namespace {

const QStringList kCsvColumns = {QStringLiteral("time"),
                                 QStringLiteral("port"),
                                 QStringLiteral("old_version"),
                                 QStringLiteral("new_version"),
                                 QStringLiteral("result"),
                                 QStringLiteral("seconds"),
                                 QStringLiteral("phase"),
                                 QStringLiteral("block"),
                                 QStringLiteral("address"),
                                 QStringLiteral("reason"),
                                 QStringLiteral("keep_block_missing")};

QString timeText(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// A spreadsheet reads a cell that starts with one of these as a formula,
// which a device's version text or a reason could carry. Such a cell gets a
// leading apostrophe and is quoted, as spreadsheets' own guidance on CSV
// injection advises; a plain number ("-1") stays a number.
bool readAsFormula(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()) &&
           !number.match(text).hasMatch();
}

// A field is quoted when it holds a separator, a quote or a line break, or
// is neutralised as a formula; its quotes are doubled.
QString csvField(const QString& field) {
    const bool formula = readAsFormula(field);
    const QString text = formula ? QLatin1Char('\'') + field : field;
    if (!formula && !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QByteArray toCsv(const std::vector<LogEntry>& log) {
    QByteArray out = kCsvColumns.join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (const LogEntry& entry : log) {
        if (entry.shiftEnded)
            continue; // no unit's row: the results file keeps the shift's record
        const UnitResult& r = entry.result;
        const bool failed = r.outcome == Outcome::Failed;
        const QStringList fields = {timeText(entry.time),
                                    QString::fromStdString(r.port),
                                    r.oldVersion,
                                    r.newVersion,
                                    outcomeWord(r.outcome),
                                    update::secondsText(r.seconds),
                                    failed ? phaseField(r) : QString(),
                                    failed ? QString::number(r.cause.block) : QString(),
                                    failed ? addressText(r.cause.address) : QString(),
                                    reasonField(r),
                                    r.keepBlockMissing ? QStringLiteral("yes") : QString()};
        QStringList quoted;
        for (const QString& field : fields)
            quoted << csvField(field);
        out += quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return out;
}

QByteArray toJsonLines(const std::vector<LogEntry>& log, const update::ImageInfo& image) {
    QByteArray out;
    for (const LogEntry& entry : log) {
        if (entry.shiftEnded)
            continue;
        const UnitResult& r = entry.result;
        QJsonObject fields{{QStringLiteral("event"), QStringLiteral("result")},
                           {QStringLiteral("time"), timeText(entry.time)},
                           {QStringLiteral("port"), QString::fromStdString(r.port)}};
        const QJsonObject record = update::withImage(update::resultFields(r), image);
        for (auto it = record.begin(); it != record.end(); ++it)
            fields.insert(it.key(), it.value());
        update::addShiftFields(fields, entry.shift);
        out += QJsonDocument(fields).toJson(QJsonDocument::Compact) + '\n';
    }
    return out;
}

ExportFormat formatForPath(const QString& path) {
    return path.endsWith(QLatin1String(".jsonl"), Qt::CaseInsensitive) ||
                   path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)
               ? ExportFormat::JsonLines
               : ExportFormat::Csv;
}

QString exportLog(const std::vector<LogEntry>& log, const QString& path, ExportFormat format,
                  const update::ImageInfo& image) {
    // Replaced whole by the rules of every file a user names: a reader never
    // sees half a log, and a link, a FIFO or a device there stays as it is.
    const QByteArray bytes = format == ExportFormat::Csv ? toCsv(log) : toJsonLines(log, image);
    std::string error;
    if (core::replaceRegularFile(path.toStdString(), bytes.constData(),
                                 static_cast<std::size_t>(bytes.size()),
                                 error) != core::ReplaceResult::Replaced) {
        return QStringLiteral("Cannot write %1: %2. Choose a file in a folder you can write to.")
            .arg(path, QString::fromStdString(error));
    }
    return {};
}

} // namespace quelmar::station
