// The station's log as a file: CSV for a spreadsheet, or JSON lines with the
// fields of the command-line updater's "result" event, so that one parser
// reads the line logs of both programs.
#pragma once

#include "station/station_model.h"
#include "update/result_record.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace quelmar::station {

using update::addressText;
using update::outcomeWord;
using update::phaseField;
using update::reasonField;

enum class ExportFormat { Csv, JsonLines };

QByteArray toCsv(const std::vector<LogEntry>& log);
// Each line also names the image written (`image`: the station's built-in
// one) and the shift's operator, lot and work order where set. The rows
// that mark a shift's end are no unit's: neither format writes them.
QByteArray toJsonLines(const std::vector<LogEntry>& log, const update::ImageInfo& image);

// The format a file name asks for: JSON lines for .jsonl and .json, else CSV.
ExportFormat formatForPath(const QString& path);

// Writes the log to `path` as a whole or not at all, by
// core::replaceRegularFile's rules: a file there before is replaced only
// once the new one is complete, and only a regular file is (no final link,
// FIFO or device). Returns an empty string, or a sentence that says what
// went wrong.
QString exportLog(const std::vector<LogEntry>& log, const QString& path, ExportFormat format,
                  const update::ImageInfo& image);

} // namespace quelmar::station
