// The station's words and the window's own additions all go through a
// catalogue: in the pseudo-translation no text a person reads is unmarked,
// and with the C locale no catalogue is installed, so every text is the
// English source.
#include "launch/translations.h"
#include "sequence/window_words.h"
#include "station/announcer.h"
#include "station/station_window.h"
#include "station_rig.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <cstdlib>

using namespace quelmar;

namespace {

// Not words to translate: the programs' names, ports, versions, hex, sizes.
QStringList unmarkedWords(QString text) {
    static const QRegularExpression marked(QStringLiteral("⟦[^⟦⟧]*⟧"));
    static const QRegularExpression notWords(
        QStringLiteral("quelmar-d115(-cli|-station)?|--[a-z][a-z-]*|\\b0x[0-9A-F]+\\b|"
                       "\\b[0-9A-F]{4}:[0-9A-F]{4}\\b|SHA-256|&"));
    static const QRegularExpression word(QStringLiteral("[^\\W\\d_]{2,}"));
    for (QString before; before != text;) {
        before = text;
        text.replace(marked, QStringLiteral(" "));
    }
    text.replace(notWords, QStringLiteral(" "));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    return words;
}

// Every text of every widget a person or a screen reader meets.
QStringList textsOf(const QWidget& top) {
    QStringList texts{top.windowTitle(), top.accessibleName()};
    for (const QWidget* w : top.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&top) && !qobject_cast<const station::Announcer*>(w))
            continue;
        texts << w->toolTip() << w->accessibleName() << w->accessibleDescription();
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        if (const auto* table = qobject_cast<const QTableView*>(w)) {
            const QAbstractItemModel* model = table->model();
            for (int c = 0; c < model->columnCount(); ++c)
                texts << model->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c)
                    texts << model->index(r, c).data().toString()
                          << model->index(r, c).data(Qt::ToolTipRole).toString();
        }
    }
    texts.removeAll(QString());
    return texts;
}

void setLocale(const char* language, const char* lang) {
    qputenv("LANGUAGE", language);
    qputenv("LANG", lang);
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv(launch::kTestCataloguesVariable, QUELMAR_PSEUDO_DIR);
}

} // namespace

class TestStationWords : public QObject {
    Q_OBJECT

private slots:
    void cLocaleInstallsNothing() {
        setLocale("qps", "C");
        const launch::Translations c;
        QVERIFY(c.language().isEmpty());
        c.install();
        QCOMPARE(sequence::noAccessStage(),
                 QStringLiteral("No access to the controller: install the udev rules"));
        c.uninstall();
    }

    void stationInPseudo() {
        setLocale("qps", "en_US.UTF-8");
        const launch::Translations pseudo;
        QCOMPARE(pseudo.language(), QStringLiteral("qps"));
        pseudo.install();
        // One unit passes, one fails: tiles, tally, log and announcements of both.
        testing::StationRig rig("bad-verify,count=2,unit=2");
        QSignalSpy said(rig.window->announcer, &station::Announcer::said);
        rig.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
        QStringList texts = textsOf(*rig.window);
        rig.window->updateAllButton->click();
        QVERIFY(rig.waitForResults(2));
        QTRY_VERIFY_WITH_TIMEOUT(said.size() > 0, testing::kUpdateLimitMs);
        texts << textsOf(*rig.window);
        for (const QList<QVariant>& sentence : said)
            texts << sentence.value(0).toString();
        QVERIFY(texts.size() > 20);
        for (const QString& text : texts)
            QVERIFY2(unmarkedWords(text).isEmpty(),
                     qPrintable(QStringLiteral("unmarked %1 in: %2")
                                    .arg(unmarkedWords(text).join(u' '), text)));
        rig.window.reset();
        pseudo.uninstall();
    }

    void windowAdditionsInPseudo() {
        setLocale("qps", "en_US.UTF-8");
        const launch::Translations pseudo;
        pseudo.install();
        update::PhaseResult cause;
        cause.phase = update::Phase::Verify;
        cause.block = 117;
        cause.address = 0x2345;
        core::LockHolder holder;
        holder.program = "quelmar-d115-cli";
        holder.pid = 42;
        const QStringList texts{sequence::busyStage({}),
                                sequence::busyStage(holder),
                                sequence::noLoaderStage(),
                                sequence::noAccessStage(),
                                sequence::keepBlockMissingText(),
                                sequence::failureStage(cause, true),
                                sequence::failureStage(cause, false),
                                sequence::damagedImageStage()};
        for (const QString& text : texts)
            QVERIFY2(unmarkedWords(text).isEmpty(), qPrintable(text));
        pseudo.uninstall();
    }
};

QTEST_MAIN(TestStationWords)
#include "tst_station_words.moc"
