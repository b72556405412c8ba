// How a tile says its state: a word for every state (never a colour alone),
// the colour behind it, a line of detail and the name assistive technology
// reads.
#pragma once

#include "station/station_model.h"

#include <QColor>
#include <QString>

namespace quelmar::station {

struct TileLook {
    QString word;      // "UPDATING", "OK", "FAILED", ...
    QColor background; // of the word
    QColor foreground; // readable on `background`
    QString versions;  // "2.05 → 2.07"
    QString detail;    // what to do, or how it went
    QString details;   // the tooltip: `detail`, then where and why with the files
    QString accessibleName;
};

TileLook lookOf(const Tile& tile);
// The look of a finished unit's result: the tile's word and colours, which
// the log's result cells take too.
TileLook resultLook(const UnitResult& result);

// "12 s left", "" when nothing is left to tell.
QString timeLeftText(const Tile& tile);

} // namespace quelmar::station
