#include "station/tile_look.h"

#include "station/station_words.h"
#include "update/progress.h"
#include "update/result_record.h"

#include <QCoreApplication>

namespace quelmar::station {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// Each dark enough for white text in large bold letters.
const QColor kUpdatingBlue(0x1F, 0x5F, 0xA8);
const QColor kOkGreen(0x1E, 0x7B, 0x34);
const QColor kRestoredTeal(0x0B, 0x6E, 0x6E);
const QColor kUpToDateSlate(0x4A, 0x5A, 0x6A);
const QColor kFailedRed(0xB0, 0x00, 0x20);
const QColor kNotBackOrange(0xA8, 0x50, 0x00);
const QColor kNoAccessPurple(0x6A, 0x1B, 0x9A);
const QColor kBusyBrown(0x6B, 0x4A, 0x2B);
const QColor kUnpluggedGrey(0x55, 0x55, 0x55);
const QColor kPresentGrey(0xD8, 0xD8, 0xD8);

} // namespace

namespace {

void setResultLook(TileLook& look, const UnitResult& r) {
    look.foreground = kWhite;
    switch (r.outcome) {
    case Outcome::Ok:
        if (r.keepBlockRestored) {
            look.word = QCoreApplication::translate("station/tile_look", "KEEP BLOCK RESTORED");
            look.background = kRestoredTeal;
            look.detail = QCoreApplication::translate(
                "station/tile_look", "Updated; its own data came from the journal");
        } else {
            look.word = QCoreApplication::translate("station/tile_look", "OK");
            look.background = kOkGreen;
            look.detail =
                QCoreApplication::translate("station/tile_look", "Updated and verified in %1 s")
                    .arg(update::secondsText(r.seconds));
        }
        break;
    case Outcome::UpToDate:
        look.word = QCoreApplication::translate("station/tile_look", "UP TO DATE");
        look.background = kUpToDateSlate;
        look.detail = QCoreApplication::translate("station/tile_look",
                                                  "Already runs this firmware; left alone");
        break;
    case Outcome::Failed:
        look.word = QCoreApplication::translate("station/tile_look", "FAILED");
        look.background = kFailedRed;
        look.detail = nextStepText(r);
        break;
    case Outcome::NotBack:
        look.word = QCoreApplication::translate("station/tile_look", "DID NOT COME BACK");
        look.background = kNotBackOrange;
        look.detail = nextStepText(r);
        break;
    case Outcome::NoAccess:
        // Pulled out before its open is no matter of access rights.
        if (r.cause.problem == update::Problem::GoneBeforeOpen) {
            look.word = QCoreApplication::translate("station/tile_look", "UNPLUGGED");
            look.background = kUnpluggedGrey;
        } else {
            look.word = QCoreApplication::translate("station/tile_look", "NO ACCESS");
            look.background = kNoAccessPurple;
        }
        look.detail = nextStepText(r);
        break;
    case Outcome::KeepBlockMissing:
        // Orange as a unit not back: it works, and it needs a hand.
        look.word = QCoreApplication::translate("station/tile_look", "KEEP BLOCK MISSING");
        look.background = kNotBackOrange;
        look.detail = nextStepText(r);
        break;
    case Outcome::Busy:
        look.word = QCoreApplication::translate("station/tile_look", "BUSY");
        look.background = kBusyBrown;
        look.detail = nextStepText(r);
        break;
    }
    look.details = tileDetailsText(look.detail, r);
}

} // namespace

TileLook resultLook(const UnitResult& result) {
    TileLook look;
    setResultLook(look, result);
    return look;
}

QString timeLeftText(const Tile& tile) {
    if (tile.state != Tile::State::Updating || tile.percent <= 0 || tile.percent >= 100)
        return {};
    return QCoreApplication::translate("station/tile_look", "%1 s left")
        .arg(update::wholeSeconds(tile.secondsLeft));
}

TileLook lookOf(const Tile& tile) {
    TileLook look;
    const QString port = QString::fromStdString(tile.port);
    const QString before = tile.oldVersion.isEmpty() ? QStringLiteral("?") : tile.oldVersion;
    const QString after = tile.newVersion.isEmpty() ? QStringLiteral("…") : tile.newVersion;
    look.versions = QStringLiteral("%1 → %2").arg(before, after);
    switch (tile.state) {
    case Tile::State::Present:
        look.word = QCoreApplication::translate("station/tile_look", "PLUGGED IN");
        look.background = kPresentGrey;
        look.foreground = kBlack;
        look.detail = QCoreApplication::translate("station/tile_look", "waiting for Start");
        break;
    case Tile::State::Updating:
        look.word = QCoreApplication::translate("station/tile_look", "UPDATING");
        look.background = kUpdatingBlue;
        look.foreground = kWhite;
        look.detail = tile.notice;
        break;
    case Tile::State::Done:
        if (tile.result)
            setResultLook(look, *tile.result);
        break;
    }
    if (look.details.isEmpty())
        look.details = look.detail;
    // Its name says all the tile shows, whatever of it the eye may miss.
    look.accessibleName = QCoreApplication::translate("station/tile_look", "Port %1, %2")
                              .arg(port, look.word.toLower());
    if (tile.state != Tile::State::Updating && !look.detail.isEmpty())
        look.accessibleName += QStringLiteral(": ") + look.detail;
    return look;
}

} // namespace quelmar::station
