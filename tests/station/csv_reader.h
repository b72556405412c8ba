// Reads CSV back as a spreadsheet does: quoted cells with doubled quotes,
// separators and line breaks inside them, rows ended by CRLF.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace quelmar::testing {

inline QList<QStringList> readCsv(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << cell;
            cell.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('\n')) {
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    return rows;
}

// Each row after the header as column name to cell.
inline QList<QMap<QString, QString>> csvRecords(const QByteArray& bytes) {
    const QList<QStringList> rows = readCsv(bytes);
    QList<QMap<QString, QString>> records;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        QMap<QString, QString> record;
        for (qsizetype c = 0; c < rows[0].size() && c < rows[r].size(); ++c)
            record.insert(rows[0][c], rows[r][c]);
        records << record;
    }
    return records;
}

} // namespace quelmar::testing
