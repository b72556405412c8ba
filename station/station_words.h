// The station's words for what the engine reports: short, for a tile or
// the line under the buttons, naming the station's own buttons.
#pragma once

#include "launch/engine_words.h"
#include "update/firmware_image.h"
#include "update/gang_observer.h"
#include "update/result_record.h"

#include <QString>

#include <optional>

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

// The tile's line for a controller that cannot be opened.
QString noAccessText(const update::UnitResult& result);

// The tile's line for a controller another program is updating.
QString busyText(const update::UnitResult& result);

// The header's line for the set-aside copies that wait for their unit
// (StationModel::copiesWaiting); empty when none does.
QString copiesWaitingText(std::optional<int> copies);

// The message line when the built-in image is not the one the build took.
QString damagedImageText(const update::ImageIntegrity& integrity);

// The message line for a run that found nobody.
QString runProblemText(const update::RunProblem& problem);

// The message line when sleep cannot be held off, with what to do.
QString sleepRefusalText(const update::SleepRefusal& why);

} // namespace quelmar::station
