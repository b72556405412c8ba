// The station's words for what the engine reports: short, for a tile or
// the line under the buttons, naming the station's own buttons.
#pragma once

#include "devicelink/udev_rules.h"
#include "launch/engine_words.h"
#include "update/firmware_image.h"
#include "update/gang_observer.h"
#include "update/result_record.h"
#include "update/tally.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>

namespace quelmar::station {

using update::phaseWord;

// The tile's line while it updates.
QString noticeText(const update::Notice& notice);

// Where a failure happened and why: "verify, block 117 at 0x2345: byte
// differs"; with what to do where the station can tell.
QString failureText(const update::UnitResult& result);

// The tile's and the log's line for a controller whose keep block is
// missing: what it lacks and which journal files might hold it.
QString keepBlockMissingText(const update::UnitResult& result);

// The log's line for a controller that cannot be opened, with the advice
// that fits the udev rules found and how the station was installed.
QString noAccessText(const update::UnitResult& result,
                     const devicelink::UdevRules& rules = devicelink::findUdevRules());

// The tile's line for a controller another program is updating.
QString busyText(const update::UnitResult& result);

// The header's count of every unit: "Units 9   OK 7   up to date 1   120 per
// hour" ("- per hour" while `unitsPerHour` is 0).
QString tallyText(const update::Tally& tally, double unitsPerHour);

// The header's line of the units that need a hand, by kind, each named only
// once one came: "Needs a hand: failed 1   keep block missing 2"; "Needs a
// hand: none".
QString needingAHandText(const update::Tally& tally);

// The band on a port's tile while failures of it are open: "OPEN FAILURE:
// FAILED at 14:03:12", "3 OPEN FAILURES, latest: FAILED at 14:03:12", with
// the tile's word for the newest.
QString openFailureFlagText(int count, const QString& word, const QDateTime& time);

// The heading of the list of open failures: "Open failures: 2", "Open
// failures: none".
QString openFailuresTitleText(int count);

// A row of that list: when (local date and time), port, word and detail.
QString openFailureRowText(const QDateTime& time, const std::string& port, const QString& word,
                           const QString& detail);

// Said when failures were acknowledged: "Port 0-3: failure acknowledged; 2
// open failures left."
QString acknowledgedText(const std::string& port, int howMany, int left);

// The header's line for the set-aside copies that wait for their unit
// (StationModel::copiesWaiting); empty when none does.
QString copiesWaitingText(std::optional<int> copies);

// The message line when the built-in image is not the one the build took.
QString damagedImageText(const update::ImageIntegrity& integrity);

// The message line for a run that found nobody.
QString runProblemText(const update::RunProblem& problem);

// The message line when sleep cannot be held off, with what to do.
QString sleepRefusalText(const update::SleepRefusal& why);

// The question before an export takes the place of a file at `path`.
QString exportExistsText(const QString& path);

// The message line when the user kept that file.
QString exportKeptText(const QString& path);

// What the operator does with a unit that needs a hand, for its tile: short,
// naming the port; where and why, with the files, stay in the log's and the
// tile's details (failureText and the others above).
QString nextStepText(const update::UnitResult& result,
                     const devicelink::UdevRules& rules = devicelink::findUdevRules());

// The tile's details: what it shows, then where and why as the log says it.
QString tileDetailsText(const QString& shown, const update::UnitResult& result);

} // namespace quelmar::station
