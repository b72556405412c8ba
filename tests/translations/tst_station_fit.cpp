// Texts that grow longer in translation still fit: every tile state, the
// header and the buttons, in German and in the pseudo-translation (40%
// longer), at the station's smallest supported size. Each text's extent in
// its widget's font is compared with the space the layout gives it.
#include "launch/engine_words.h"
#include "launch/translations.h"
#include "station/log_table_model.h"
#include "station/station_model.h"
#include "station/station_window.h"
#include "station/tile_grid.h"
#include "station/tile_widget.h"
#include "station_rig.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

using namespace quelmar;

namespace {

// The station's smallest size, the least it promises to lay itself out in.
constexpr QSize kSmallest = station::kStationMinimumSize;

// The width the window's scroll area gives its tiles.
int tileSpaceWidth(const QWidget& window) {
    const auto* scroll = window.findChild<QScrollArea*>();
    return scroll ? scroll->viewport()->width() : window.width();
}

// Saves what `top` shows, for a person to look at, when the variable
// QUELMAR_FIT_SCREENSHOTS names a folder.
void keepScreenshot(QWidget& top, const QString& name) {
    const QString folder = qEnvironmentVariable("QUELMAR_FIT_SCREENSHOTS");
    if (!folder.isEmpty())
        top.grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

// Why `label` cuts its text, or empty when it shows all of it.
QString clipped(const QLabel& label) {
    const QString text = label.text();
    if (text.isEmpty() || !label.isVisible())
        return {};
    const int m = label.margin();
    const QRect space = label.contentsRect().adjusted(m, m, -m, -m);
    const QFontMetrics fm(label.font());
    if (!label.wordWrap()) {
        const int needed = fm.horizontalAdvance(text);
        return needed <= space.width()
                   ? QString()
                   : QStringLiteral("%1 px wide in %2").arg(needed).arg(space.width());
    }
    // A word wider than the line is cut whatever the height. Chinese breaks
    // between any two characters; a path is data, the same in every
    // language, not a word.
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    static const QRegularExpression cjk(QStringLiteral("[\\x{3000}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    for (const QString& word : text.split(spaces, Qt::SkipEmptyParts)) {
        if (word.contains(u'/') || word.contains(cjk))
            continue;
        if (fm.horizontalAdvance(word) > space.width())
            return QStringLiteral("the word '%1' is %2 px wide in %3")
                .arg(word)
                .arg(fm.horizontalAdvance(word))
                .arg(space.width());
    }
    const int height =
        fm.boundingRect(QRect(0, 0, space.width(), 100000), Qt::TextWordWrap, text).height();
    return height <= space.height()
               ? QString()
               : QStringLiteral("%1 px high in %2").arg(height).arg(space.height());
}

QString clipped(const QPushButton& button) {
    return button.sizeHint().width() <= button.width() ? QString()
                                                       : QStringLiteral("%1 px wide in %2")
                                                             .arg(button.sizeHint().width())
                                                             .arg(button.width());
}

QStringList clippedIn(const QWidget& top) {
    QStringList found;
    for (const QLabel* label : top.findChildren<QLabel*>()) {
        if (const QString why = clipped(*label); !why.isEmpty())
            found << QStringLiteral("'%1': %2").arg(label->text(), why);
    }
    for (const QPushButton* button : top.findChildren<QPushButton*>()) {
        if (const QString why = clipped(*button); !why.isEmpty())
            found << QStringLiteral("'%1': %2").arg(button->text(), why);
    }
    return found;
}

// A tile in each state it can show, with the longest words of each.
std::vector<station::Tile> everyTile() {
    using update::Outcome;
    std::vector<station::Tile> tiles;
    station::Tile present;
    present.port = "1-1.2.4";
    present.id = QStringLiteral("3A51:D115");
    present.oldVersion = QStringLiteral("2.05");
    tiles.push_back(present);
    station::Tile updating = present;
    updating.state = station::Tile::State::Updating;
    updating.mode = update::UnitMode::Loader;
    updating.phase = launch::phaseShown(update::Phase::KeepBlock);
    updating.percent = 47;
    updating.secondsLeft = 12;
    tiles.push_back(updating);
    for (Outcome outcome : {Outcome::Ok, Outcome::UpToDate, Outcome::Failed, Outcome::NotBack,
                            Outcome::NoAccess, Outcome::KeepBlockMissing, Outcome::Busy}) {
        station::Tile done = present;
        done.state = station::Tile::State::Done;
        update::UnitResult r;
        r.port = present.port;
        r.oldVersion = QStringLiteral("2.05");
        r.newVersion = QStringLiteral("2.07");
        r.outcome = outcome;
        r.seconds = 14.1;
        r.cause.phase = update::Phase::Verify;
        r.cause.block = 117;
        r.cause.address = 0x2345;
        r.cause.problem = update::Problem::Mismatch;
        done.result = r;
        tiles.push_back(done);
        if (outcome == Outcome::Ok) {
            r.keepBlockRestored = true;
            done.result = r;
            tiles.push_back(done);
        }
        if (outcome == Outcome::NoAccess) {
            r.cause.problem = update::Problem::GoneBeforeOpen;
            done.result = r;
            tiles.push_back(done);
        }
    }
    return tiles;
}

void choose(const char* language) {
    qputenv("LANGUAGE", language);
    qputenv("LANG", "en_US.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv(launch::kTestCataloguesVariable, QUELMAR_PSEUDO_DIR);
}

} // namespace

class TestStationFit : public QObject {
    Q_OBJECT

private slots:
    void fits_data() {
        QTest::addColumn<QByteArray>("language");
        for (const char* language : {"en", "de", "qps", "es", "vi", "zh_CN"})
            QTest::newRow(language) << QByteArray(language);
    }

    void fits() {
        QFETCH(QByteArray, language);
        choose(language.constData());
        const launch::Translations translations;
        if (language != "en")
            QCOMPARE(translations.language(), QString::fromLatin1(language));
        translations.install();

        // More tiles than the smallest window shows at once: the grid scrolls.
        testing::StationRig rig("bad-verify,count=12,unit=2");
        rig.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
        // At the station's smallest size, as an operator may leave it, then
        // the live path: the texts change while the window keeps its size.
        rig.window->resize(kSmallest);
        QTest::qWait(50);
        QCOMPARE(rig.window->size(), kSmallest);
        const int tileWidth = tileSpaceWidth(*rig.window);

        // Every tile state in the grid the station lays its tiles out in.
        {
            station::TileGrid grid;
            int index = 0;
            for (const station::Tile& tile : everyTile())
                grid.insert(index++, new station::TileWidget(tile));
            grid.resize(tileWidth, grid.minimumSizeHint().height());
            grid.show();
            QVERIFY(QTest::qWaitForWindowExposed(&grid));
            grid.resize(tileWidth, grid.minimumSizeHint().height());
            QTest::qWait(50);
            keepScreenshot(grid, QStringLiteral("tiles-") + QString::fromLatin1(language));
            const QStringList found = clippedIn(grid);
            QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        }

        rig.window->updateAllButton->click();
        // On the smallest screen the window must stay whole, while the
        // units update (the line's state says how many run) and after.
        QSize least;
        QElapsedTimer clock;
        clock.start();
        while (rig.window->model().log().size() < 12 && clock.elapsed() < testing::kUpdateLimitMs) {
            least = least.expandedTo(rig.window->minimumSizeHint());
            QTest::qWait(20);
        }
        QVERIFY(rig.waitForResults(12));
        QTest::qWait(200);
        least = least.expandedTo(rig.window->minimumSizeHint());
        QCOMPARE(rig.window->size(), kSmallest);
        keepScreenshot(*rig.window, QStringLiteral("station-") + QString::fromLatin1(language));
        QVERIFY2(least.width() <= kSmallest.width() && least.height() <= kSmallest.height(),
                 qPrintable(QStringLiteral("needs %1x%2").arg(least.width()).arg(least.height())));
        QStringList found = clippedIn(*rig.window);
        // The log's rows are one line: its time, a date and a clock, fits.
        const QTableView& log = *rig.window->logTable;
        const QString time = log.model()->index(0, station::LogTableModel::kTime).data().toString();
        const int timeWidth = log.fontMetrics().horizontalAdvance(time);
        if (timeWidth > log.columnWidth(station::LogTableModel::kTime) - 6)
            found << QStringLiteral("the log's time '%1': %2 px wide in %3")
                         .arg(time)
                         .arg(timeWidth)
                         .arg(log.columnWidth(station::LogTableModel::kTime));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        rig.window.reset();
        translations.uninstall();
    }
};

QTEST_MAIN(TestStationFit)
#include "tst_station_fit.moc"
