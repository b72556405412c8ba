#include "station/log_export.h"

#include "core/safe_open.h"
#include "update/results_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <string>

namespace quelmar::station {

namespace {

// The CSV's columns: the record's fields, a nested one by its path. A new
// field of the record is one line here, and docs/station.md lists them in
// this order.
const std::vector<QStringList>& columnPaths() {
    static const std::vector<QStringList> paths = {
        {QStringLiteral("time")},
        {QStringLiteral("port")},
        {QStringLiteral("serial")},
        {QStringLiteral("result")},
        {QStringLiteral("old_version")},
        {QStringLiteral("new_version")},
        {QStringLiteral("seconds")},
        {QStringLiteral("phase")},
        {QStringLiteral("block")},
        {QStringLiteral("address")},
        {QStringLiteral("reason")},
        {QStringLiteral("held_by")},
        {QStringLiteral("held_by_pid")},
        {QStringLiteral("keep_block_missing")},
        {QStringLiteral("keep_block_candidates")},
        {QStringLiteral("journal_entry")},
        {QStringLiteral("journal_kept_as")},
        {QStringLiteral("keep_block"), QStringLiteral("serial")},
        {QStringLiteral("keep_block"), QStringLiteral("loader")},
        {QStringLiteral("keep_block"), QStringLiteral("read_at")},
        {QStringLiteral("keep_block"), QStringLiteral("bytes")},
        {QStringLiteral("image_version")},
        {QStringLiteral("image_checksum")},
        {QStringLiteral("image_sha256")},
        {QStringLiteral("host")},
        {QStringLiteral("program")},
        // The shift's fields, read from the record as every other: empty
        // where the record has none.
        {QStringLiteral("operator")},
        {QStringLiteral("lot")},
        {QStringLiteral("work_order")},
    };
    return paths;
}

QJsonValue valueAt(const QJsonObject& record, const QStringList& path) {
    QJsonValue value = record;
    for (const QString& key : path)
        value = value.toObject().value(key);
    return value;
}

// A field as a cell: a number as the record writes it, a list of names
// separated by spaces (journal file names hold none), true as "yes".
QString cellText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        const auto whole = static_cast<qint64>(number);
        return static_cast<double>(whole) == number ? QString::number(whole)
                                                    : QString::number(number, 'g', 15);
    }
    case QJsonValue::Array: {
        QStringList items;
        for (const QJsonValue& item : value.toArray())
            items << cellText(item);
        return items.join(QLatin1Char(' '));
    }
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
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

QJsonObject recordOf(const LogEntry& entry) {
    return update::resultsRecord(entry.result, entry.time, entry.context);
}

} // namespace

const QStringList& csvColumns() {
    static const QStringList names = [] {
        QStringList list;
        for (const QStringList& path : columnPaths())
            list << path.join(QLatin1Char('_'));
        return list;
    }();
    return names;
}

QByteArray toCsv(const std::vector<LogEntry>& log) {
    QByteArray out = csvColumns().join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (const LogEntry& entry : log) {
        if (entry.shiftEnded)
            continue; // no unit's row: the results file keeps the shift's record
        const QJsonObject record = recordOf(entry);
        QStringList cells;
        for (const QStringList& path : columnPaths())
            cells << csvField(cellText(valueAt(record, path)));
        out += cells.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return out;
}

QByteArray toJsonLines(const std::vector<LogEntry>& log) {
    QByteArray out;
    for (const LogEntry& entry : log) {
        if (entry.shiftEnded)
            continue; // no unit's row: the results file keeps the shift's record
        QJsonObject record = recordOf(entry);
        record.insert(QStringLiteral("event"), QStringLiteral("result"));
        out += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    }
    return out;
}

QString defaultExportName(const QDateTime& now) {
    return QStringLiteral("quelmar-d115-results-%1.csv")
        .arg(now.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
}

QString withExtension(const QString& path, ExportFormat format) {
    // A dot in a folder's name is no extension.
    if (QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path +
           (format == ExportFormat::JsonLines ? QStringLiteral(".jsonl") : QStringLiteral(".csv"));
}

ExportFormat formatForPath(const QString& path) {
    return path.endsWith(QLatin1String(".jsonl"), Qt::CaseInsensitive) ||
                   path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)
               ? ExportFormat::JsonLines
               : ExportFormat::Csv;
}

ExportOutcome exportLog(const std::vector<LogEntry>& log, const QString& path, ExportFormat format,
                        ExportOver over) {
    const QByteArray bytes = format == ExportFormat::Csv ? toCsv(log) : toJsonLines(log);
    const std::string name = path.toStdString();
    const auto size = static_cast<std::size_t>(bytes.size());
    std::string error;
    if (over == ExportOver::Nothing) {
        switch (core::createRegularFile(name, bytes.constData(), size, error)) {
        case core::CreateResult::Created:
            return {};
        case core::CreateResult::Exists:
            return {ExportOutcome::Kind::Exists, {}};
        case core::CreateResult::Refused:
        case core::CreateResult::WriteFailed:
            break;
        }
    } else if (core::replaceRegularFile(name, bytes.constData(), size, error) ==
               core::ReplaceResult::Replaced) {
        return {};
    }
    return {ExportOutcome::Kind::Failed,
            QCoreApplication::translate(
                "station/log_export",
                "Cannot write %1: %2. Choose a file in a folder you can write to.")
                .arg(path, QString::fromStdString(error))};
}

} // namespace quelmar::station
