// A line's record of every unit: each controller's result appended as one
// JSON line to a results file, written and synced before the result is
// shown. A crash or a power cut then loses no line that was shown, and a
// line cut short by one stays a line of its own that no reader takes as
// whole. The file is opened as the trace is (no final symbolic link,
// regular files only); a failed write is told to the caller, whose update
// goes on.
#pragma once

#include "core/safe_open.h"
#include "update/firmware_image.h"
#include "update/gang_observer.h"
#include "update/shift_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace quelmar::update {

// What every record of a run carries besides the unit's own result.
struct ResultsContext {
    QString program; // "quelmar-d115-cli", "quelmar-d115-station"
    QString host;    // the machine's host name
    ImageInfo image; // the built-in image's, as `info` gives them
    // The station's operator, lot and work order, where set.
    ShiftFields shift = {};
};

// time (UTC, ISO 8601 with milliseconds) and port, the result record's
// fields, serial where the unit has one, operator, lot and work_order
// where set, then image_version, image_checksum, image_sha256, host and
// program.
QJsonObject resultsRecord(const UnitResult& result, const QDateTime& time,
                          const ResultsContext& context);

// The station's file when none is named: results-YYYY-MM-DD.jsonl (the
// local date `day`) in the keep-block journal's state folder.
QString defaultResultsPath(const QDate& day);

class ResultsFile {
public:
    // Opens `path` for appending, creating it (and, with `makeFolder`, its
    // folder) when missing. False with the reason when it cannot.
    bool open(const QString& path, QString& error, bool makeFolder = false);
    bool isOpen() const { return file_.isOpen(); }
    const QString& path() const { return path_; }

    // Appends the record as one line with a single write and syncs it to
    // the disk. False with the reason when the line may not be on disk.
    bool append(const QJsonObject& record, QString& error);

private:
    core::WriteFile file_;
    QString path_;
    // The file ends inside a line (a crash, or a write cut short): the next
    // record starts on a line of its own.
    bool tornTail_ = false;
};

} // namespace quelmar::update
