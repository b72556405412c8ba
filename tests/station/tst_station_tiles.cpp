// What an operator reads on the tiles: at the station's smallest size, with
// sixteen ports and the longest texts, no line of a tile is cut; each tile
// says what to do, and its details (tooltip, F1, accessible name) hold the
// rest, which the log keeps too.
#include "station_rig.h"

#include "station/log_table_model.h"
#include "station/tile_grid.h"
#include "station/tile_widget.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>

using namespace quelmar;
using namespace quelmar::station;
using quelmar::testing::StationRig;
using update::Phase;
using update::PhaseResult;
using update::Problem;

namespace {

const QString kEntry =
    QStringLiteral("/home/operator/.local/state/quelmar-d115/journal/keep-block-0-12");

UnitResult resultOf(const std::string& port, Outcome outcome) {
    UnitResult r;
    r.port = port;
    r.outcome = outcome;
    r.oldVersion = QStringLiteral("2.05");
    r.newVersion = outcome == Outcome::Ok ? QStringLiteral("2.07") : QString();
    r.serial = QStringLiteral("QD115-SN-00317430");
    r.seconds = 14.2;
    return r;
}

// Every kind of result a tile shows, each with its longest data.
std::vector<UnitResult> everyKindOfResult() {
    std::vector<UnitResult> all;
    const auto add = [&all](Outcome outcome, const std::function<void(UnitResult&)>& set = {}) {
        UnitResult r = resultOf("0-" + std::to_string(all.size() + 1), outcome);
        if (set)
            set(r);
        all.push_back(r);
    };
    add(Outcome::Failed, [](UnitResult& r) {
        r.cause = PhaseResult::failed(Phase::Verify, Problem::Mismatch, 117, 0x2345);
        r.journalEntry = kEntry;
        r.keepBlockSaved = update::JournalEntry{};
        r.keepBlockSaved->serial = "QD115-SN-00317430";
    });
    add(Outcome::Failed, [](UnitResult& r) {
        r.cause = PhaseResult::failed(Phase::Data, Problem::ReleasedDuringWait, 40, 0x0A00);
        r.journalEntry = kEntry;
    });
    add(Outcome::Failed, [](UnitResult& r) {
        r.cause = PhaseResult::failed(Phase::Write, Problem::DeviceGone, 3, 0x00C0);
    });
    add(Outcome::Failed, [](UnitResult& r) {
        r.cause = PhaseResult::failed(Phase::KeepBlock, Problem::JournalFolderUnusable, -1, 0,
                                      "/home/operator/.local/state/quelmar-d115/journal");
    });
    add(Outcome::Failed, [](UnitResult& r) {
        r.cause = PhaseResult::failed(Phase::Restart, Problem::NoLoader, -1, 0);
    });
    add(Outcome::Failed, [](UnitResult& r) {
        r.cause = PhaseResult::failed(Phase::Restart, Problem::OtherVersion, -1, 0);
        r.newVersion = QStringLiteral("2.05");
    });
    add(Outcome::KeepBlockMissing, [](UnitResult& r) {
        r.newVersion = QStringLiteral("2.07");
        r.keepBlockMissing = true;
        r.keepBlockCandidates = {QStringLiteral("aside-keep-block-0-7-1765792800"),
                                 QStringLiteral("aside-keep-block-0-8-1765792801"),
                                 QStringLiteral("keep-block-0-9")};
    });
    add(Outcome::NotBack);
    add(Outcome::NoAccess, [](UnitResult& r) {
        r.cause = PhaseResult::failed(Phase::Restart, Problem::CannotOpen, -1, 0);
    });
    add(Outcome::NoAccess, [](UnitResult& r) {
        r.cause = PhaseResult::failed(Phase::Restart, Problem::GoneBeforeOpen, -1, 0);
    });
    add(Outcome::Busy, [](UnitResult& r) {
        r.heldBy = core::LockHolder{"quelmar-d115-cli", 4194304};
    });
    add(Outcome::Ok);
    add(Outcome::Ok, [](UnitResult& r) { r.keepBlockRestored = true; });
    add(Outcome::UpToDate, [](UnitResult& r) { r.newVersion = r.oldVersion; });
    return all;
}

// Whether every line of every label the tile shows lies inside the label,
// and every label inside the tile; says what is cut.
QString cutText(const TileWidget& tile) {
    const QRect inside = tile.contentsRect();
    for (const QLabel* label : tile.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&tile) || label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        const int flags =
            static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect text = label->fontMetrics().boundingRect(room, flags, label->text());
        if (!room.contains(text))
            return QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
                .arg(QString::fromStdString(tile.port()), label->text())
                .arg(text.width())
                .arg(text.height())
                .arg(room.width())
                .arg(room.height());
        if (!inside.contains(label->geometry()))
            return QStringLiteral("%1: \"%2\" reaches out of its tile")
                .arg(QString::fromStdString(tile.port()), label->text());
    }
    return {};
}

} // namespace

class TestStationTiles : public QObject {
    Q_OBJECT
private slots:
    void noTileTextIsCutAtTheSmallestSize();
    void aTileSaysWhatToDoAndItsDetailsSayTheRest();
    void controllersPluggedInBeforeStartWaitForIt();
    void aUnitPulledOutBeforeItsOpenIsNoMatterOfAccess_data();
    void aUnitPulledOutBeforeItsOpenIsNoMatterOfAccess();
};

void TestStationTiles::noTileTextIsCutAtTheSmallestSize() {
    StationRig rig("absent");
    StationWindow& window = *rig.window;
    StationModel& model = window.model();
    for (const UnitResult& r : everyKindOfResult()) {
        model.unitPlugged(r.port, UnitMode::Loader, "3A52:B115");
        model.unitResult(r);
    }
    // One updating with a long notice, one plugged in before Start.
    model.unitPlugged("0-15", UnitMode::Loader, "3A52:B115");
    model.unitPhase("0-15", Phase::Write);
    model.unitNotice("0-15", update::Notice{update::Notice::Kind::EntrySetAside,
                                            update::Notice::Why::EntryOfOtherSerial,
                                            QStringLiteral("aside-keep-block-0-15-1765792800"),
                                            {}});
    model.unitPlugged("0-16", UnitMode::Normal, "3A51:B115");
    QCOMPARE(window.minimumSize(), kStationMinimumSize);
    window.resize(kStationMinimumSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.tiles().count(), 16);
    QTRY_COMPARE(window.size(), kStationMinimumSize);
    QCoreApplication::processEvents();

    for (int i = 0; i < window.tiles().count(); ++i) {
        TileWidget& tile = *window.tiles().at(i);
        const QString cut = cutText(tile);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }
}

void TestStationTiles::aTileSaysWhatToDoAndItsDetailsSayTheRest() {
    StationRig rig("absent");
    StationWindow& window = *rig.window;
    StationModel& model = window.model();
    for (const UnitResult& r : everyKindOfResult()) {
        model.unitPlugged(r.port, UnitMode::Loader, "3A52:B115");
        model.unitResult(r);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // What to do, in the operator's words; the file and the fault are the
    // details'.
    TileWidget& failed = *window.tileOf("0-1");
    QCOMPARE(failed.detail(), QString("Put it back into port 0-1 to update it again; if it fails "
                                      "again, take it to rework"));
    QVERIFY2(failed.toolTip().startsWith(failed.detail() + '\n') &&
                 failed.toolTip().contains("verify, block 117 at 0x2345: byte differs") &&
                 failed.toolTip().endsWith(kEntry),
             qPrintable(failed.toolTip()));
    QCOMPARE(window.tileOf("0-2")->detail(), failed.detail().replace("0-1", "0-2"));
    QCOMPARE(window.tileOf("0-3")->detail(),
             QString("It was pulled out during the update: put it back into port 0-3"));
    QCOMPARE(window.tileOf("0-6")->detail(),
             QString("It came back with firmware 2.05: take it to rework"));
    QCOMPARE(window.tileOf("0-7")->detail(),
             QString("Updated, but its serial number and calibration are missing: take it to "
                     "rework"));
    QVERIFY(window.tileOf("0-7")->toolTip().contains("aside-keep-block-0-8-1765792801"));
    QCOMPARE(window.tileOf("0-10")->word(), QString("UNPLUGGED"));
    QCOMPARE(window.tileOf("0-10")->detail(),
             QString("Pulled out before it could be opened: put it back into port 0-10"));
    QCOMPARE(window.tileOf("0-9")->word(), QString("NO ACCESS"));
    for (int i = 0; i < window.tiles().count(); ++i) {
        TileWidget& tile = *window.tiles().at(i);
        // No file, no engine's word on the tile itself.
        QVERIFY2(!tile.detail().contains('/') && !tile.detail().contains("released during"),
                 qPrintable(tile.detail()));
        // What the tile says, then the band's words where its port has an
        // open failure.
        QVERIFY2(tile.accessibleName().contains(": " + tile.detail()),
                 qPrintable(tile.accessibleName()));
        QVERIFY2(tile.toolTip().startsWith(tile.detail()), qPrintable(tile.toolTip()));
    }

    // The log keeps the file and the fault.
    const QString reason =
        window.logTable->model()->index(0, LogTableModel::kReason).data().toString();
    QVERIFY2(reason.contains(kEntry) && reason.contains("byte differs"), qPrintable(reason));

    // F1 on the focused tile shows its details, as hovering does.
    failed.setFocus(Qt::TabFocusReason);
    QVERIFY(failed.hasFocus());
    QTest::keyClick(&failed, Qt::Key_F1);
    QTRY_COMPARE(QToolTip::text(), failed.toolTip());
}

// The operator checks the hub before Start: every controller has its tile,
// and none is opened or sent anything until Start.
void TestStationTiles::controllersPluggedInBeforeStartWaitForIt() {
    StationRig rig("normal,count=3");
    StationWindow& window = *rig.window;
    window.show();
    QCOMPARE(window.tiles().count(), 3);
    for (const char* port : {"0-1", "0-2", "0-3"}) {
        TileWidget& tile = *window.tileOf(port);
        QCOMPARE(tile.word(), QString("PLUGGED IN"));
        QCOMPARE(tile.detail(), QString("waiting for Start"));
        QCOMPARE(tile.accessibleName(),
                 QString("Port %1, plugged in: waiting for Start").arg(port));
    }
    QCOMPARE(window.model().running(), 0);
    QVERIFY(window.lineLabel->text() == "Line stopped");

    // One taken away before Start: its tile goes; plugged in again, it is back.
    rig.sim->plug(1, sim::Mode::Absent);
    QTRY_COMPARE(window.tiles().count(), 2);
    QVERIFY(!window.tileOf("0-2"));
    rig.sim->plug(1, sim::Mode::Loader);
    QTRY_VERIFY(window.tileOf("0-2"));
    QTRY_VERIFY(window.tileOf("0-2")->accessibleName().contains("plugged in"));
    QTest::qWait(200);
    for (int unit = 0; unit < 3; ++unit) {
        QVERIFY2(rig.sim->exchanges(unit).empty(), "a controller was sent something before Start");
        QCOMPARE(rig.sim->openConnections(unit), 0);
    }

    QTest::mouseClick(window.startButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.model().log().size(), std::size_t(3),
                              quelmar::testing::kUpdateLimitMs);
    for (const char* port : {"0-1", "0-2", "0-3"})
        QCOMPARE(window.tileOf(port)->word(), QString("OK"));
    QTest::mouseClick(window.stopButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.line().state() == LineControl::State::Idle,
                             quelmar::testing::kUpdateLimitMs);
    // Updated and still plugged in: their results stay.
    QCOMPARE(window.tileOf("0-2")->word(), QString("OK"));
}

void TestStationTiles::aUnitPulledOutBeforeItsOpenIsNoMatterOfAccess_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("pullOut");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QString>("word");
    QTest::newRow("pulled out as the line takes it")
        << "normal" << true << Problem::GoneBeforeOpen << "UNPLUGGED";
    QTest::newRow("refused to be opened")
        << "no-access" << false << Problem::CannotOpen << "NO ACCESS";
}

// Pulled out between the list and the open: the gang reports it gone, and
// the tile says to put it back, not to install udev rules.
void TestStationTiles::aUnitPulledOutBeforeItsOpenIsNoMatterOfAccess() {
    QFETCH(QString, scenario);
    QFETCH(bool, pullOut);
    QFETCH(Problem, problem);
    QFETCH(QString, word);
    StationRig rig(scenario.toLatin1().constData());
    StationWindow& window = *rig.window;
    bool pulled = false;
    // Told as the line takes the unit, before its first open.
    connect(&window.model(), &StationModel::tileChanged, &window, [&](int index, bool) {
        if (pullOut && !pulled &&
            window.model().tiles()[static_cast<std::size_t>(index)].state ==
                Tile::State::Updating) {
            pulled = true;
            rig.sim->unplug();
        }
    });
    window.show();
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(1));
    QCOMPARE(pulled, pullOut);

    const UnitResult& r = window.model().log()[0].result;
    QCOMPARE(r.outcome, Outcome::NoAccess);
    QCOMPARE(r.cause.problem, problem);
    TileWidget& tile = *window.tileOf("0-1");
    QCOMPARE(tile.word(), word);
    QCOMPARE(tile.detail().startsWith("Cannot be opened"), !pullOut);
    if (pullOut)
        QCOMPARE(tile.detail(),
                 QString("Pulled out before it could be opened: put it back into port 0-1"));
}

QTEST_MAIN(TestStationTiles)
#include "tst_station_tiles.moc"
