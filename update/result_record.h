// One controller's result as a record of a line log. The command-line
// updater's JSON "result" event and the station's exported log carry the
// same fields, written here once, so that one parser reads the logs of both.
#pragma once

#include "update/firmware_image.h"
#include "update/gang_observer.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cstdint>
#include <optional>

namespace quelmar::update {

// The word of the "result" field: ok, up-to-date, failed, not-back, no-access,
// keep-block-missing.
QString outcomeWord(Outcome outcome);
// An address as the records show it: "0x1F00".
QString addressText(std::uint32_t address);
// Seconds to a tenth, as the records give them.
double secondsToTenth(double seconds);
// The same tenth as text ("14.1"), for every line and cell that shows it: a
// figure rounded once reads the same in the records and beside them.
QString secondsText(double seconds);

// The records' word for a phase ("keep block", "restart"): the JSON
// events' "phase" field, and the word both line programs show.
QString phaseWord(Phase phase);
// The "phase" field of a failure: "verify", "restart".
QString phaseField(const UnitResult& result);
// The "reason" field: empty when nothing went wrong.
QString reasonField(const UnitResult& result);

// result, old_version, new_version and seconds; for a failure also phase,
// block and address; reason where there is one; journal_kept_as only where
// an old journal entry was set aside; keep_block_missing (true) and
// keep_block_candidates only where the keep block is missing; journal_entry
// only where the update failed after ERASE; keep_block (keepBlockRecord) in
// both of these cases, where the unit may be left without its own bytes.
QJsonObject resultFields(const UnitResult& result);

// The keep block as a record carries it, for its way back on any station:
// serial (only when known), loader ("3A52:B115"), read_at (UTC, ISO 8601)
// and bytes (128 hex digits).
QJsonObject keepBlockRecord(const JournalEntry& saved);
// The same read back, strictly: nullopt unless every field is in that form
// and no other is there. The port is left empty.
std::optional<JournalEntry> keepBlockOfRecord(const QJsonValue& value);

// The image a program writes, as every record names it: image_version,
// image_checksum (the 16-bit sum) and image_sha256.
QJsonObject imageFields(const ImageInfo& image);
// `fields` with the image's fields added.
QJsonObject withImage(QJsonObject fields, const ImageInfo& image);

} // namespace quelmar::update
