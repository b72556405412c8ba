// The station's words and the window's own additions all go through a
// catalogue: in the pseudo-translation no text a person reads is unmarked,
// and with the C locale no catalogue is installed, so every text is the
// English source.
#include "launch/translations.h"
#include "sequence/window_words.h"
#include "station/announcer.h"
#include "station/failure_panel.h"
#include "station/new_shift_dialog.h"
#include "station/shift_words.h"
#include "station/station_window.h"
#include "station/station_words.h"
#include "station_rig.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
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
        // A box's standard buttons (Cancel) are Qt's own words, in its catalogue.
        const auto* box = qobject_cast<const QDialogButtonBox*>(w->parentWidget());
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        if (button && !(box && box->standardButton(const_cast<QAbstractButton*>(button)) !=
                                   QDialogButtonBox::NoButton))
            texts << button->text();
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            const QAbstractItemModel* model = view->model();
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
        // The failure stays open until acknowledged, which is said too.
        const qsizetype before = said.size();
        rig.window->failurePanel->acknowledgeButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(said.size() > before, testing::kUpdateLimitMs);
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

    // The sentences of states the run above does not reach: every next step,
    // the counts of each kind, the open failures' counts, the shift's words,
    // the export's questions and the New shift dialog.
    void sentencesInPseudo() {
        setLocale("qps", "en_US.UTF-8");
        const launch::Translations pseudo;
        pseudo.install();
        using update::Outcome;
        using update::Problem;
        using Rules = devicelink::UdevRules;
        QStringList texts;
        const std::pair<Outcome, Problem> results[] = {
            {Outcome::Failed, Problem::Mismatch},
            {Outcome::Failed, Problem::DeviceGone},
            {Outcome::Failed, Problem::JournalNotWritten},
            {Outcome::Failed, Problem::OtherVersion},
            {Outcome::NoAccess, Problem::GoneBeforeOpen},
            {Outcome::NoAccess, Problem::Busy},
            {Outcome::NoAccess, Problem::Mismatch},
            {Outcome::KeepBlockMissing, Problem::Mismatch},
            {Outcome::NotBack, Problem::Mismatch},
            {Outcome::Busy, Problem::Mismatch},
        };
        for (const auto& [outcome, problem] : results) {
            update::UnitResult r;
            r.port = "1-1.2";
            r.outcome = outcome;
            r.newVersion = QStringLiteral("2.07");
            r.cause.phase = update::Phase::Verify;
            r.cause.problem = problem;
            for (const Rules::State state : {Rules::State::InPlace, Rules::State::PackageMissing,
                                             Rules::State::NotInstalled}) {
                const Rules rules{state, "/etc/udev/rules.d/70-quelmar-d115.rules"};
                texts << station::nextStepText(r, rules) << station::noAccessText(r, rules);
            }
            r.journalEntry = QStringLiteral("/tmp/entry");
            texts << station::nextStepText(r, Rules{})
                  << station::tileDetailsText(station::nextStepText(r, Rules{}), r);
        }
        update::Tally tally;
        tally.units = 9;
        tally.ok = 3;
        tally.failed = tally.keepBlockMissing = tally.notBack = tally.noAccess = tally.busy = 1;
        const QDateTime when = QDateTime::currentDateTimeUtc();
        texts << station::tallyText(tally, 0) << station::tallyText(tally, 40)
              << station::needingAHandText(tally) << station::needingAHandText({})
              << station::openFailureFlagText(1, QStringLiteral("FAILED"), when)
              << station::openFailureFlagText(2, QStringLiteral("FAILED"), when)
              << station::openFailuresTitleText(0) << station::openFailuresTitleText(3)
              << station::openFailureRowText(when, "1-1.2", QStringLiteral("FAILED"), {})
              << station::acknowledgedText("1-1.2", 1, 0)
              << station::acknowledgedText("1-1.2", 2, 1)
              << station::acknowledgedText("1-1.2", 3, 4)
              << station::exportExistsText(QStringLiteral("/tmp/a.csv"))
              << station::exportKeptText(QStringLiteral("/tmp/a.csv"));
        update::ShiftSummary shift{when.addSecs(-3600), when, tally, {}, {}};
        shift.fields = {QStringLiteral("42"), QStringLiteral("7"), QStringLiteral("9")};
        texts << station::runningShiftText(shift) << station::endedShiftText(shift)
              << station::newShiftText(shift)
              << station::shiftNotRecordedText(QStringLiteral("/tmp/r.jsonl"), QStringLiteral("-"));
        using Kind = update::ShiftFieldProblem::Kind;
        for (const Kind kind : {Kind::NotText, Kind::TooLong, Kind::ControlCharacter})
            texts << station::shiftFieldProblemText({kind, 0x0A});
        shift.tally.units = 1;
        shift.fields = {{}, QStringLiteral("7"), {}};
        texts << station::runningShiftText(shift);
        station::NewShiftDialog dialog(shift);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        texts << textsOf(dialog);
        texts.removeAll(QString());
        for (const QString& text : texts)
            QVERIFY2(unmarkedWords(text).isEmpty(),
                     qPrintable(QStringLiteral("unmarked %1 in: %2")
                                    .arg(unmarkedWords(text).join(u' '), text)));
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
