// The station's log as a file: each row the unit's record as the results
// file holds it (update::resultsRecord, with the context the entry came
// with), as CSV for a spreadsheet or as JSON lines marked as the
// command-line updater's "result" events are, so that one parser reads the
// line logs of both programs.
#pragma once

#include "station/station_model.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace quelmar::station {

enum class ExportFormat { Csv, JsonLines };

// The CSV's columns, in their order: each a field of the record, a nested
// one as "keep_block_bytes" for keep_block's bytes.
const QStringList& csvColumns();

QByteArray toCsv(const std::vector<LogEntry>& log);
QByteArray toJsonLines(const std::vector<LogEntry>& log);

// The name an export is proposed under, dated by the local time `now`:
// quelmar-d115-results-2027-01-04-0915.csv.
QString defaultExportName(const QDateTime& now);

// `path` as the user wrote it, or with the extension of `format` when its
// file name has none.
QString withExtension(const QString& path, ExportFormat format);

// The format a file name asks for: JSON lines for .jsonl and .json, else CSV.
ExportFormat formatForPath(const QString& path);

// Whether an export may take the place of a file already at its path.
enum class ExportOver { Nothing, AnEarlierFile };

struct ExportOutcome {
    enum class Kind {
        Written,
        Exists, // nothing written: a file is at the path, and it was not to be replaced
        Failed, // nothing written, or not all of it: `error` says why
    };
    Kind kind = Kind::Written;
    QString error; // a sentence, for Failed
};

// Writes the log to `path` as a whole or not at all, by the rules of every
// file a user names (core/safe_open): only a regular file is written (no
// final link, FIFO or device), and with ExportOver::Nothing only where
// nothing stands, so an earlier export is replaced only once the user said
// so; a file replaced is replaced only once the new one is complete.
ExportOutcome exportLog(const std::vector<LogEntry>& log, const QString& path, ExportFormat format,
                        ExportOver over);

} // namespace quelmar::station
