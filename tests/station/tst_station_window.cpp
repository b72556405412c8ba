// The station window over simulated controllers: tiles per port that keep
// their place across the restart, a failure's tile and the others, the
// tally and the export, a close that waits for running updates, the keyboard,
// accessible names and announcements, and repaints coalesced.
#include "station_rig.h"
#include "support/state_home.h"

#include "core/port_lock.h"
#include "simulator/controller_model.h"
#include "station/announcer.h"
#include "station/failure_panel.h"
#include "station/log_export.h"
#include "station/shift_panel.h"
#include "station/tile_grid.h"
#include "station/tile_look.h"
#include "station/tile_widget.h"
#include "update/keep_block_journal.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <map>
#include <set>

#include <unistd.h>

using namespace quelmar;
using namespace quelmar::station;
using quelmar::testing::kUpdateLimitMs;
using quelmar::testing::StationRig;
using quelmar::update::Phase;
using quelmar::update::PhaseResult;
using quelmar::update::Problem;

namespace {

// The header's line that starts with `start`; empty when none does.
QString labelStartingWith(const QWidget& window, const QString& start) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().startsWith(start))
            return label->text();
    }
    return {};
}

QString spokenName(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

UnitResult failedOn(const std::string& port, Outcome outcome = Outcome::Failed) {
    UnitResult r;
    r.port = port;
    r.oldVersion = QStringLiteral("2.05");
    r.outcome = outcome;
    r.cause = PhaseResult::failed(Phase::Verify, Problem::Mismatch, 117, 0x2345);
    return r;
}

QStringList saidSentences(const QSignalSpy& said) {
    QStringList list;
    for (const QList<QVariant>& arguments : said)
        list << arguments.at(0).toString();
    return list;
}

std::vector<std::string> tilePorts(StationWindow& window) {
    std::vector<std::string> ports;
    for (int i = 0; i < window.tiles().count(); ++i)
        ports.push_back(window.tiles().at(i)->port());
    return ports;
}

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TestStationWindow : public QObject {
    Q_OBJECT
private slots:
    void tilesComePerPortAndKeepTheirPlaceAcrossTheRestart();
    void aFailedUnitsTileSaysWhereAndWhyAndTheOthersFinish();
    void aPortAnotherProgramHoldsShowsItsHolder();
    void aUnitWithoutItsKeepBlockIsNeverOk();
    void theHeaderNamesEachKindThatNeedsAHand();
    void theHeaderSaysHowManyCopiesWaitForTheirUnit();
    void tallyAndExportMatchTheResults();
    void theHeaderCountsTheUnitsAsTheyStart();
    void theCloseQuestionCountsAsTheHeaderWhileItIsOpen();
    void closingWhileAUnitRunsWaitsForIt_data();
    void closingWhileAUnitRunsWaitsForIt();
    void theKeyboardAloneStartsAndStopsTheLine();
    void updateAllWithNothingPluggedInSaysWhatToDo();
    void everyControlAndTileHasAnAccessibleName();
    void aResultIsAnnouncedOnItsTile();
    void aFailureStaysOnItsPortWhileTheNextUnitsCome();
    void openFailuresAreAcknowledgedFromTheListOrTheTile();
    void aFocusedTileDrawsAFrame();
    void tabIntoTheLogLandsOnARowInSight();
    void progressRepaintsAreCoalesced();
    void tilesReflowWithTheWidth();
};

void TestStationWindow::tilesComePerPortAndKeepTheirPlaceAcrossTheRestart() {
    StationRig rig("normal,count=3");
    StationWindow& window = *rig.window;
    window.show();
    // Every widget a port's tile had from its plug to its result.
    std::map<std::string, std::set<TileWidget*>> widgets;
    std::set<QString> modes;
    connect(&window.model(), &StationModel::tileChanged, &window, [&](int index, bool) {
        const Tile& tile = window.model().tiles()[static_cast<std::size_t>(index)];
        widgets[tile.port].insert(window.tiles().at(index));
        modes.insert(tile.mode == UnitMode::Loader ? "loader" : "normal");
    });
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(3));

    QCOMPARE(tilePorts(window), (std::vector<std::string>{"0-1", "0-2", "0-3"}));
    QCOMPARE(widgets.size(), std::size_t(3));
    for (const auto& [port, seen] : widgets) {
        QCOMPARE(seen.size(), std::size_t(1)); // one tile from normal mode to loader and back
        QCOMPARE(*seen.begin(), window.tileOf(port));
        QCOMPARE(window.tileOf(port)->word(), QString("OK"));
    }
    QCOMPARE(modes, (std::set<QString>{"normal", "loader"}));
    QCOMPARE(window.tileOf("0-2")->percent(), 100);
}

void TestStationWindow::aFailedUnitsTileSaysWhereAndWhyAndTheOthersFinish() {
    StationRig rig("bad-verify,count=3,unit=2");
    StationWindow& window = *rig.window;
    window.show();
    QTest::mouseClick(window.startButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.model().log().size(), std::size_t(3), kUpdateLimitMs);

    TileWidget* failed = window.tileOf("0-2");
    QCOMPARE(failed->word(), QString("FAILED"));
    const UnitResult& r = *window.model().tiles()[1].result;
    QCOMPARE(r.cause.phase, Phase::Verify);
    QCOMPARE(r.cause.problem, Problem::Mismatch);
    // The simulated controller's wrong byte is in block 117.
    // After ERASE its bytes are only in its port's entry and its results
    // record: the tile says to put it back into its port, and its details
    // say where and why, and by which serial number another PC finds them.
    QCOMPARE(failed->detail(), QString("Put it back into port 0-2 to update it again; if it fails "
                                       "again, take it to rework"));
    QVERIFY2(failed->toolTip().contains("verify, block 117 at 0x2345: byte differs. Plug it into "
                                        "the same port and run again as the same user, or on "
                                        "another PC with its results record (--keep-block-for "
                                        "QD115-SN-00317430); its keep block is in") &&
                 failed->toolTip().endsWith("/keep-block-0-2"),
             qPrintable(failed->toolTip()));
    QVERIFY(failed->accessibleName().contains("failed"));
    QCOMPARE(window.tileOf("0-1")->word(), QString("OK"));
    QCOMPARE(window.tileOf("0-3")->word(), QString("OK"));
    // The line goes on after the failure.
    QVERIFY(window.line().state() == LineControl::State::Line);
    QTest::mouseClick(window.stopButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.line().state() == LineControl::State::Idle, kUpdateLimitMs);
}

// The port's lock is held by this test process, as by a command-line updater
// at work there: the tile says who, the controller is never opened, and the
// line goes on with the others.
void TestStationWindow::aPortAnotherProgramHoldsShowsItsHolder() {
    core::PortLockAttempt other = core::takePortLock("0-2", "quelmar-d115-cli");
    QCOMPARE(other.state, core::PortLockState::Taken);
    StationRig rig("normal,count=3");
    StationWindow& window = *rig.window;
    window.show();
    QTest::mouseClick(window.startButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.model().log().size(), std::size_t(3), kUpdateLimitMs);

    TileWidget* busy = window.tileOf("0-2");
    QCOMPARE(busy->word(), QString("BUSY"));
    QCOMPARE(
        busy->detail(),
        QStringLiteral("quelmar-d115-cli (pid %1) is updating it; left alone").arg(::getpid()));
    QVERIFY(busy->accessibleName().contains("busy"));
    QCOMPARE(window.tileOf("0-1")->word(), QString("OK"));
    QCOMPARE(window.tileOf("0-3")->word(), QString("OK"));
    QTest::mouseClick(window.stopButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.line().state() == LineControl::State::Idle, kUpdateLimitMs);
}

// Written and verified, so the tile says it was updated; but the word is its
// own, the tally counts it among those needing a hand, and the export says so.
void TestStationWindow::aUnitWithoutItsKeepBlockIsNeverOk() {
    quelmar::testing::ScopedStateHome home;
    StationRig rig("erased,count=2,unit=2");
    StationWindow& window = *rig.window;
    window.show();
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(2));

    QCOMPARE(window.tileOf("0-1")->word(), QString("OK"));
    TileWidget* missing = window.tileOf("0-2");
    QCOMPARE(missing->word(), QString("KEEP BLOCK MISSING"));
    QVERIFY2(missing->toolTip().contains("serial number and calibration missing"),
             qPrintable(missing->toolTip()));
    QCOMPARE(window.model().tally().results.keepBlockMissing, 1);
    QCOMPARE(window.model().tally().results.needingAHand(), 1);
    const std::vector<LogEntry> log(window.model().log().begin(), window.model().log().end());
    QVERIFY(toCsv(log).contains(",keep-block-missing,"));
}

// Two controllers written and verified whose keep blocks were erased: each
// needs a hand for its keep block, and none of them failed.
void TestStationWindow::theHeaderNamesEachKindThatNeedsAHand() {
    quelmar::testing::ScopedStateHome home;
    StationRig rig("erased,count=2");
    StationWindow& window = *rig.window;
    window.show();
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(2));

    const QString tally = window.tallyLabel->text();
    QVERIFY2(tally.startsWith("Units 2   OK 0   up to date 0   ") && !tally.contains("failed"),
             qPrintable(tally));
    QCOMPARE(labelStartingWith(window, "Needs a hand"),
             QString("Needs a hand: keep block missing 2"));
}

// Each failed unit on a line leaves the only copy of its bytes set aside;
// the header keeps count of those still waiting for their unit, and one
// verified back on it stops counting.
void TestStationWindow::theHeaderSaysHowManyCopiesWaitForTheirUnit() {
    quelmar::testing::ScopedStateHome home;
    const sim::Flash flash = sim::factoryFlash(1);
    update::KeepBlockBytes own{};
    std::copy_n(flash.begin() + kKeepBlock, kBlockSize, own.begin());
    update::KeepBlockBytes other{};
    other.fill(0x42);
    QVERIFY(QDir().mkpath(home.journalDir()));
    for (const auto& [name, bytes] : {std::pair{"aside-keep-block-0-7-1765792800", own},
                                      std::pair{"aside-keep-block-0-8-1765792800", other}}) {
        QFile file(home.journalDir() + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(update::KeepBlockJournal::format(
                       {"0-7", 0x3A52, 0xB115, 1765792800, bytes, sim::serialNumber(1)})
                       .c_str());
    }
    StationRig rig("normal");
    StationWindow& window = *rig.window;
    window.show();
    QCOMPARE(labelStartingWith(window, "Journal:"),
             QString("Journal: 2 set-aside copies wait for their unit (quelmar-d115-cli journal "
                     "lists them)"));

    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(1));

    QCOMPARE(window.tileOf("0-1")->word(), QString("OK"));
    QCOMPARE(labelStartingWith(window, "Journal:"),
             QString("Journal: 1 set-aside copy waits for its unit (quelmar-d115-cli journal "
                     "lists it)"));
}

void TestStationWindow::tallyAndExportMatchTheResults() {
    StationRig rig("unplug-write,count=4,unit=3");
    StationWindow& window = *rig.window;
    window.show();
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(4));

    QVERIFY2(window.tallyLabel->text().startsWith("Units 4   OK 3   up to date 0   "),
             qPrintable(window.tallyLabel->text()));
    QCOMPARE(window.handLabel->text(), QString("Needs a hand: failed 1"));
    QCOMPARE(window.logTable->model()->rowCount(), 4);

    QTemporaryDir dir;
    for (const char* name : {"line.csv", "line.jsonl"}) {
        const QString path = dir.filePath(name);
        window.exportPathHook = [&] {
            return path;
        };
        QTest::mouseClick(window.exportButton, Qt::LeftButton);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        std::map<QString, QString> resultOfPort;
        if (QString(name).endsWith(".csv")) {
            QCOMPARE(lines.size(), 5);
            for (const QByteArray& line : lines.mid(1)) {
                const QList<QByteArray> f = line.trimmed().split(',');
                resultOfPort[QString(f[1])] = QString(f[3]);
            }
        } else {
            QCOMPARE(lines.size(), 4);
            for (const QByteArray& line : lines) {
                const QJsonObject o = QJsonDocument::fromJson(line).object();
                resultOfPort[o["port"].toString()] = o["result"].toString();
                if (o["result"] == "failed")
                    QCOMPARE(o["phase"].toString(), QString("data"));
            }
        }
        QCOMPARE(resultOfPort,
                 (std::map<QString, QString>{
                     {"0-1", "ok"}, {"0-2", "ok"}, {"0-3", "failed"}, {"0-4", "ok"}}));
    }
    QVERIFY(rig.errors.isEmpty());

    window.exportPathHook = [&] {
        return dir.filePath("no-such-folder/line.csv");
    };
    QTest::mouseClick(window.exportButton, Qt::LeftButton);
    QCOMPARE(rig.errors.size(), 1);
}

// The header counts the units running as they start, not only as they end:
// the close question and the header name the same number.
void TestStationWindow::theHeaderCountsTheUnitsAsTheyStart() {
    StationRig rig("loader,count=3");
    StationWindow& window = *rig.window;
    window.show();
    QTest::mouseClick(window.startButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.model().running() == 3, kUpdateLimitMs);
    QVERIFY2(window.model().log().empty(), "a unit ended before all three ran");
    QVERIFY2(window.lineLabel->text().endsWith(" (3 running)"),
             qPrintable(window.lineLabel->text()));
}

// The question stays open while the units go on: a unit that ends meanwhile
// is taken off its count as it is off the header's.
void TestStationWindow::theCloseQuestionCountsAsTheHeaderWhileItIsOpen() {
    StationRig rig("bad-verify,count=3,unit=2");
    StationWindow& window = *rig.window;
    window.show();
    QTest::mouseClick(window.startButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.model().running() == 3 &&
                                 window.model().tiles()[1].phase == "write",
                             kUpdateLimitMs);

    // Read while the question is open, from the dialog's own event loop.
    QStringList asked;
    QStringList header;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, &window, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked << box->text();
        header << window.lineLabel->text();
        if (!window.model().log().empty() || asked.size() > 3000) {
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::RejectRole)
                    button->click(); // "Keep open"
            }
        }
    });
    watch.start();
    QVERIFY(!window.close()); // answered "Keep open" once a unit has ended
    watch.stop();
    QVERIFY(!window.model().log().empty());
    QVERIFY(window.isVisible());
    QVERIFY(asked.size() >= 2);
    QVERIFY2(asked.first().startsWith("3 updates are running."), qPrintable(asked.first()));
    QVERIFY2(header.first().endsWith("(3 running)"), qPrintable(header.first()));
    // Once the failed unit has ended, both say two.
    QVERIFY2(header.last().endsWith("(2 running)"), qPrintable(header.last()));
    QVERIFY2(asked.last().startsWith("2 updates are running."), qPrintable(asked.last()));
}

void TestStationWindow::closingWhileAUnitRunsWaitsForIt_data() {
    QTest::addColumn<bool>("line");
    QTest::newRow("line started") << true;
    QTest::newRow("update all now") << false;
}

void TestStationWindow::closingWhileAUnitRunsWaitsForIt() {
    QFETCH(bool, line);
    StationRig rig("loader");
    StationWindow& window = *rig.window;
    QList<int> asked;
    bool answer = false;
    window.closeQuestionHook = [&](int running) {
        asked << running;
        return answer;
    };
    window.show();
    QTest::mouseClick(line ? window.startButton : window.updateAllButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.model().running() == 1 &&
                                 window.model().tiles()[0].phase == "write",
                             kUpdateLimitMs);

    // "Keep open": nothing changes.
    QVERIFY(!window.close());
    QCOMPARE(asked, QList<int>{1});
    QVERIFY(window.isVisible());
    QVERIFY(window.line().state() != LineControl::State::Stopping);

    // "Close when done": the update goes to its end, then the window closes.
    answer = true;
    QVERIFY(!window.close());
    QCOMPARE(asked, (QList<int>{1, 1}));
    QVERIFY(window.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kUpdateLimitMs);
    QCOMPARE(window.model().log().size(), std::size_t(1));
    QCOMPARE(window.model().log()[0].result.outcome, Outcome::Ok);
    QCOMPARE(rig.sim->mode(0), sim::Mode::Normal);
}

void TestStationWindow::theKeyboardAloneStartsAndStopsTheLine() {
    StationRig rig("absent");
    StationWindow& window = *rig.window;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // A mnemonic presses its button as a click would, a moment later.
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(window.line().state() == LineControl::State::Line, kUpdateLimitMs);
    QCOMPARE(window.lineLabel->text(), QString("Line running: plug controllers in"));
    QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(window.line().state() == LineControl::State::Idle, kUpdateLimitMs);

    // Tab walks the buttons; Space presses the one with the focus.
    window.startButton->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.updateAllButton); // Stop is disabled
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), window.startButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(window.line().state() == LineControl::State::Line);
    // Start is disabled now: the focus went on to Stop.
    QCOMPARE(QApplication::focusWidget(), window.stopButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(window.line().state() == LineControl::State::Idle, kUpdateLimitMs);
}

void TestStationWindow::updateAllWithNothingPluggedInSaysWhatToDo() {
    StationRig rig("absent");
    StationWindow& window = *rig.window;
    window.show();
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.line().state() == LineControl::State::Idle, kUpdateLimitMs);
    QVERIFY2(window.messageLabel->text().startsWith("No controller is plugged in."),
             qPrintable(window.messageLabel->text()));
    QCOMPARE(window.tiles().count(), 0);
    QVERIFY(window.updateAllButton->isEnabled());
}

void TestStationWindow::everyControlAndTileHasAnAccessibleName() {
    StationRig rig("normal,count=2");
    StationWindow& window = *rig.window;
    window.show();
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(2));

    int controls = 0;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QPushButton*>(widget) ||
                             qobject_cast<QProgressBar*>(widget) ||
                             qobject_cast<QTableView*>(widget) ||
                             qobject_cast<QListView*>(widget) || qobject_cast<TileWidget*>(widget);
        if (!control || !widget->isVisibleTo(&window))
            continue;
        ++controls;
        QVERIFY2(!widget->accessibleName().isEmpty(), widget->metaObject()->className());
    }
    // The buttons and New shift, tiles, their bars, the open failures with
    // their button, the log and the ports' table.
    QCOMPARE(controls, 4 + 1 + 2 + 2 + 2 + 1 + 1);
    // A label is read by its name: the text on screen.
    for (QLabel* label : {window.imageLabel, window.tallyLabel, window.handLabel, window.lineLabel,
                          window.shiftPanel->summaryLabel})
        QCOMPARE(spokenName(label), label->text());
    QVERIFY2(spokenName(window.tallyLabel).startsWith("Units 2   OK 2   up to date 0   "),
             qPrintable(spokenName(window.tallyLabel)));
    QCOMPARE(spokenName(window.handLabel), QString("Needs a hand: none"));
    QCOMPARE(window.tileOf("0-1")->accessibleName(),
             QString("Port 0-1, ok: ") + window.tileOf("0-1")->detail());
    // The tiles are the items of a list, a role read out when the focus lands.
    QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(window.tileOf("0-1"));
    QCOMPARE(tile->role(), QAccessible::ListItem);
    QCOMPARE(tile->parent()->role(), QAccessible::List);
    QCOMPARE(tile->parent()->childCount(), 2);
    QCOMPARE(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
}

void TestStationWindow::aFocusedTileDrawsAFrame() {
    StationRig rig("normal");
    StationWindow& window = *rig.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(1));
    TileWidget* tile = window.tileOf("0-1");
    QTRY_VERIFY(!window.updateAllButton->hasFocus() || window.updateAllButton->isEnabled());
    window.startButton->setFocus();
    const QImage unfocused = tile->grab().toImage();
    tile->setFocus(Qt::TabFocusReason);
    QVERIFY(tile->hasFocus());
    const QImage focused = tile->grab().toImage();
    QVERIFY(focused != unfocused);
    // The frame runs along the edge; the middle of the tile is as it was.
    const QPoint corner(1, 1);
    QCOMPARE(focused.pixelColor(corner), tile->palette().color(QPalette::Highlight));
    const QPoint middle = tile->rect().center();
    QCOMPARE(focused.pixelColor(middle), unfocused.pixelColor(middle));
}

void TestStationWindow::aResultIsAnnouncedOnItsTile() {
    StationRig rig("bad-verify,count=2,unit=2");
    StationWindow& window = *rig.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy said(window.announcer, &Announcer::said);
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(2));
    const auto sentences = [&said] {
        QStringList list;
        for (const QList<QVariant>& arguments : said)
            list << arguments.at(0).toString();
        return list;
    };
    // The failure comes first: the unit that is fine must still restart.
    QTRY_VERIFY_WITH_TIMEOUT(sentences().join(" ").contains("Port 0-1") &&
                                 sentences().join(" ").contains("Port 0-2"),
                             kUpdateLimitMs);

    // The results, not the progress; results that come together are one
    // sentence.
    const QString all = sentences().join(" ");
    QVERIFY2(all.contains("Port 0-1, ok: Updated and verified"), qPrintable(all));
    QVERIFY2(all.contains("Port 0-2, failed: Put it back into port 0-2"), qPrintable(all));
    // Said as open, with when it came: it stays until acknowledged.
    QVERIFY2(QRegularExpression("; open failure: failed at \\d\\d:\\d\\d:\\d\\d\\.")
                 .match(all)
                 .hasMatch(),
             qPrintable(all));
    QCOMPARE(all.count("Port 0-"), 2);
    // Said by a notification appearing, which Qt's AT-SPI bridge forwards
    // (tests/accessibility hears it on the bus); it takes no room on screen.
    QAccessibleInterface* announcer = QAccessible::queryAccessibleInterface(window.announcer);
    QCOMPARE(announcer->role(), QAccessible::Notification);
    QCOMPARE(announcer->text(QAccessible::Name), sentences().last());
    QVERIFY(window.announcer->isVisible());
    QVERIFY(window.announcer->size().isEmpty());
}

// On a line the next controller takes the failed one's port within a
// second: the tile shows the new unit, and the band of the open failures
// stays, counting them, until Enter on the tile acknowledges them.
void TestStationWindow::aFailureStaysOnItsPortWhileTheNextUnitsCome() {
    StationRig rig("line,faults=100,gap=0");
    StationWindow& window = *rig.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy said(window.announcer, &Announcer::said);
    QTest::mouseClick(window.startButton, Qt::LeftButton);
    const OpenFailures& open = window.model().openFailures();
    QTRY_VERIFY_WITH_TIMEOUT(!window.model().log().empty() && window.tileOf("0-1") &&
                                 window.tileOf("0-1")->word() == "UPDATING",
                             kUpdateLimitMs);
    TileWidget* tile = window.tileOf("0-1");
    QVERIFY(open.count() >= 1);
    QVERIFY2(tile->openFailure().contains(QRegularExpression(
                 "^(OPEN FAILURE|\\d+ OPEN FAILURES, latest): [A-Z ]+ at \\d\\d:\\d\\d:\\d\\d$")),
             qPrintable(tile->openFailure()));
    QVERIFY2(tile->accessibleName().startsWith("Port 0-1, updating; open failure"),
             qPrintable(tile->accessibleName()));

    QTest::mouseClick(window.stopButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.line().state() == LineControl::State::Idle, kUpdateLimitMs);
    // Every unit had a fault: each result is open, and the list says each.
    const int results = static_cast<int>(window.model().log().size());
    QCOMPARE(open.count(), results);
    QCOMPARE(window.failurePanel->list->model()->rowCount(), results);
    QCOMPARE(window.failurePanel->titleLabel->text(), QString("Open failures: %1").arg(results));
    if (results > 1)
        QVERIFY2(tile->openFailure().startsWith(QString("%1 OPEN FAILURES, latest: ").arg(results)),
                 qPrintable(tile->openFailure()));

    tile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile, Qt::Key_Return);
    QCOMPARE(open.count(), 0);
    QCOMPARE(tile->openFailure(), QString());
    QVERIFY(!tile->accessibleName().contains("open failure"));
    const QString acknowledged =
        results == 1
            ? QString("Port 0-1: failure acknowledged; no open failure left.")
            : QString("Port 0-1: %1 failures acknowledged; no open failure left.").arg(results);
    QTRY_VERIFY_WITH_TIMEOUT(saidSentences(said).join(" ").contains(acknowledged), kUpdateLimitMs);
    QCOMPARE(window.failurePanel->titleLabel->text(), QString("Open failures: none"));
    QVERIFY(!window.failurePanel->acknowledgeButton->isEnabled());
}

// The list holds every open failure, oldest first: Alt+A acknowledges the
// selected one or else the oldest, Space on a row and a double click that
// row, a click on a tile's band that port's.
void TestStationWindow::openFailuresAreAcknowledgedFromTheListOrTheTile() {
    StationRig rig("absent");
    StationWindow& window = *rig.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy said(window.announcer, &Announcer::said);
    StationModel& model = window.model();
    const OpenFailures& open = model.openFailures();
    QListView* list = window.failurePanel->list;
    for (const auto& [port, outcome] :
         {std::pair{"0-1", Outcome::Failed}, std::pair{"0-2", Outcome::NotBack},
          std::pair{"0-1", Outcome::KeepBlockMissing}, std::pair{"0-3", Outcome::Ok}}) {
        model.unitPlugged(port, UnitMode::Normal, "3A51:B115");
        model.unitResult(failedOn(port, outcome));
    }
    QCOMPARE(list->model()->rowCount(), 3);
    const QString first = list->model()->index(0, 0).data().toString();
    QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d   Port 0-1   "
                                "FAILED: Unplug it and put it back into port 0-1; if it fails "
                                "again, take it to rework$")
                 .match(first)
                 .hasMatch(),
             qPrintable(first));
    // In the colours of its tile's word.
    QCOMPARE(list->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
             resultLook(failedOn("0-1")).background);
    QVERIFY(window.tileOf("0-1")->openFailure().startsWith(
        "2 OPEN FAILURES, latest: KEEP BLOCK MISSING at "));
    QVERIFY(window.tileOf("0-2")->openFailure().startsWith("OPEN FAILURE: DID NOT COME BACK at "));
    QCOMPARE(window.tileOf("0-3")->openFailure(), QString());

    // Nothing selected: the oldest.
    QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(open.count(), 2);
    QCOMPARE(open.list()[0].result.port, std::string("0-2"));
    QVERIFY(window.tileOf("0-1")->openFailure().startsWith("OPEN FAILURE: KEEP BLOCK MISSING"));

    // The selected row, from the keyboard.
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(open.count(), 1);
    QCOMPARE(window.tileOf("0-1")->openFailure(), QString());

    // A double click on the last one.
    const QRect row = list->visualRect(list->model()->index(0, 0));
    // A view takes a double click on the row its first click pressed.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(open.count(), 1); // a click alone only selects
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(open.count(), 0);
    QCOMPARE(window.tileOf("0-2")->openFailure(), QString());
    QCOMPARE(window.failurePanel->titleLabel->text(), QString("Open failures: none"));

    // A click on the tile's band.
    model.unitResult(failedOn("0-3", Outcome::NoAccess));
    TileWidget* tile = window.tileOf("0-3");
    QLabel* band = nullptr;
    for (QLabel* label : tile->findChildren<QLabel*>()) {
        if (label->text() == tile->openFailure())
            band = label;
    }
    QVERIFY(band && band->isVisible());
    QTest::mouseClick(band, Qt::LeftButton);
    QCOMPARE(open.count(), 0);
    QVERIFY(!band->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(saidSentences(said).join(" ").count("acknowledged") == 4,
                             kUpdateLimitMs);
    const QString all = saidSentences(said).join(" ");
    QVERIFY2(all.contains("Port 0-1: failure acknowledged; 2 open failures left.") &&
                 all.contains("Port 0-1: failure acknowledged; 1 open failure left.") &&
                 all.contains("Port 0-2: failure acknowledged; no open failure left.") &&
                 all.contains("Port 0-3: failure acknowledged; no open failure left."),
             qPrintable(all));
}

void TestStationWindow::tabIntoTheLogLandsOnARowInSight() {
    StationRig rig("normal,count=6");
    StationWindow& window = *rig.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(window.updateAllButton, Qt::LeftButton);
    QVERIFY(rig.waitForResults(6));
    // Room for about two rows: the log scrolls to its newest.
    window.logTable->setFixedHeight(window.logTable->horizontalHeader()->height() +
                                    2 * window.logTable->verticalHeader()->defaultSectionSize() +
                                    4);
    QTRY_VERIFY(window.logTable->rowAt(0) > 0);

    window.logTable->setFocus(Qt::TabFocusReason);
    QVERIFY(window.logTable->hasFocus());
    const QModelIndex current = window.logTable->currentIndex();
    QVERIFY(current.isValid());
    QVERIFY2(window.logTable->viewport()->rect().intersects(window.logTable->visualRect(current)),
             qPrintable(QString("row %1").arg(current.row())));
}

void TestStationWindow::progressRepaintsAreCoalesced() {
    StationRig rig("absent");
    StationWindow& window = *rig.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    StationModel& model = window.model();
    model.unitPlugged("0-1", UnitMode::Loader, "3A52:B115");
    model.unitPhase("0-1", Phase::Write);
    auto* bar = window.tileOf("0-1")->findChild<QProgressBar*>();
    PaintCounter counter;
    bar->installEventFilter(&counter);

    // Progress far more often than anyone can read it, for a second.
    QElapsedTimer clock;
    clock.start();
    int percent = 0;
    while (clock.elapsed() < 1000) {
        percent = static_cast<int>(clock.elapsed() / 11);
        model.unitProgress("0-1", percent / 100.0, 10.0);
        QCoreApplication::processEvents();
    }
    const double seconds = clock.elapsed() / 1000.0;
    QTRY_COMPARE(window.tileOf("0-1")->percent(), percent); // the last one is shown
    QVERIFY2(counter.paints >= 2, qPrintable(QString::number(counter.paints)));
    // At most ten a second, one at the start, and a few for the end.
    QVERIFY2(counter.paints <= 3 + 11 * seconds, qPrintable(QString::number(counter.paints)));
}

void TestStationWindow::tilesReflowWithTheWidth() {
    StationRig rig("absent");
    StationWindow& window = *rig.window;
    for (int port = 1; port <= 6; ++port)
        window.model().unitPlugged("0-" + std::to_string(port), UnitMode::Normal, "3A51:B115");
    window.resize(1220, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.tiles().columns(), 4);
    window.resize(kStationMinimumSize);
    QTRY_COMPARE(window.tiles().columns(), 3);
    QTRY_VERIFY(window.tileOf("0-4")->y() > window.tileOf("0-3")->y()); // 0-4 starts row two
}

QTEST_MAIN(TestStationWindow)
#include "tst_station_window.moc"
