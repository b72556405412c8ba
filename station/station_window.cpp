#include "station/station_window.h"

#include "station/announcer.h"
#include "station/failure_panel.h"
#include "station/log_export.h"
#include "station/log_filter.h"
#include "station/log_table_model.h"
#include "station/new_shift_dialog.h"
#include "station/shift_change.h"
#include "station/shift_panel.h"
#include "station/station_access.h"
#include "station/station_words.h"
#include "station/tile_grid.h"
#include "station/tile_look.h"
#include "station/tile_widget.h"
#include "update/progress.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace quelmar::station {

namespace {

constexpr double kHeaderScale = 1.3;
constexpr QSize kDefaultSize(1220, 720);

// Works from the font the widget has now, so a second call scales again: 10 points at 1.3 become
// 13. Leaving `bold` out also takes boldness away.
void scaleFont(QWidget* widget, double scale, bool bold = false) {
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    widget->setFont(font);
}

// The caption carries the "&" of its Alt key, so the accessible name is given apart, without it.
// The help text serves both the tooltip and the screen reader's description.
QPushButton* makeButton(const QString& caption, const QString& accessibleName, const QString& help,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setAccessibleName(accessibleName);
    button->setToolTip(help);
    button->setAccessibleDescription(help);
    scaleFont(button, kHeaderScale);
    return button;
}

// The question before closing with `running` units under way.
QString closeQuestionText(int running) {
    const QString units =
        running == 0 ? QCoreApplication::translate("station/station_window", "No update is")
        : running == 1
            ? QCoreApplication::translate("station/station_window", "One update is")
            : QCoreApplication::translate("station/station_window", "%1 updates are").arg(running);
    return QCoreApplication::translate("station/station_window",
                                       "%1 running. Running updates are never cut: the window "
                                       "can close once they end (about %2 s).")
        .arg(units)
        .arg(std::chrono::ceil<std::chrono::seconds>(update::plannedUpdateTime()).count());
}

} // namespace

StationWindow::StationWindow(std::unique_ptr<devicelink::HidBackend> backend, int speed,
                             QWidget* parent)
    : QWidget(parent) {
    installStationAccessibility();
    setWindowTitle(stationTitle());
    setAccessibleName(stationTitle());
    line_ = std::make_unique<LineControl>(std::move(backend), model_, speed);
    model_.setRecordContext([this] { return line_->resultsContext(); });

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(QCoreApplication::translate("station/station_window", "Controllers"));
    grid_ = new TileGrid;
    grid_->setAccessibleName(
        QCoreApplication::translate("station/station_window", "Controllers by USB port"));
    scroll->setWidget(grid_);
    announcer = new Announcer(this);
    connect(grid_, &TileGrid::resultToSay, announcer, &Announcer::say);
    makeLogTable();
    keepFocusedRowInView(logTable);
    failurePanel = new FailurePanel(model_.openFailures());

    shiftPanel = new ShiftPanel(model_);
    // The shift's summary across the whole width, so that its lines wrap
    // little in a longer language; under it the open failures first, in
    // reading order, then the log and the shift's ports.
    auto* columns = new QSplitter(Qt::Horizontal);
    columns->addWidget(failurePanel);
    columns->addWidget(makeLogPane());
    columns->addWidget(shiftPanel->portTable);
    columns->setStretchFactor(0, 1);
    columns->setStretchFactor(1, 2);
    columns->setStretchFactor(2, 1);
    columns->setSizes(
        {kDefaultSize.width() / 4, kDefaultSize.width() / 2, kDefaultSize.width() / 4});
    auto* below = new QWidget;
    auto* belowLayout = new QVBoxLayout(below);
    belowLayout->setContentsMargins(0, 0, 0, 0);
    belowLayout->addWidget(shiftPanel);
    belowLayout->addWidget(columns, 1);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(scroll);
    splitter->addWidget(below);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    // Two rows of tiles above a few rows of the log and the shift.
    splitter->setSizes({kDefaultSize.height() * 7 / 10, kDefaultSize.height() * 3 / 10});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeHeader());
    layout->addWidget(splitter, 1);
    messageLabel = new QLabel;
    messageLabel->setWordWrap(true);
    messageLabel->setTextFormat(Qt::PlainText);
    scaleFont(messageLabel, 1.1);
    layout->addWidget(messageLabel);

    connectAll();
    showTally();
    showLineState();
    showCopiesWaiting();
    if (!line_->integrity().intact())
        messageLabel->setText(damagedImageText(line_->integrity()));
    fixTabOrder();
    setMinimumSize(kStationMinimumSize);
    resize(kDefaultSize);
}

StationWindow::~StationWindow() {
    // The gang reports into the model and the tiles: it goes first.
    line_.reset();
    // Then the widgets, while model_ still stands: a visible window closes
    // in QWidget's destructor, and its views read their models as they hide.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// The labels carry no accessible name: a label's name is then its text,
// which says what it is ("Units 4   OK 3 ..."), and each new text is
// signalled to screen readers.
QWidget* StationWindow::makeHeader() {
    auto* header = new QWidget;
    imageLabel = new QLabel;
    imageLabel->setTextFormat(Qt::PlainText);
    scaleFont(imageLabel, kHeaderScale, true);
    imageLabel->setText(
        QCoreApplication::translate("station/station_window", "Firmware %1   checksum %2%3")
            .arg(line_->image().version, line_->image().checksum,
                 line_->integrity().intact()
                     ? QString()
                     : QCoreApplication::translate("station/station_window", "   DAMAGED")));
    imageLabel->setToolTip(QCoreApplication::translate("station/station_window", "SHA-256 %1")
                               .arg(line_->image().sha256));
    tallyLabel = new QLabel;
    tallyLabel->setTextFormat(Qt::PlainText);
    scaleFont(tallyLabel, kHeaderScale);
    handLabel = new QLabel;
    handLabel->setTextFormat(Qt::PlainText);
    scaleFont(handLabel, kHeaderScale, true);
    lineLabel = new QLabel;
    lineLabel->setTextFormat(Qt::PlainText);
    scaleFont(lineLabel, kHeaderScale, true);
    journalLabel = new QLabel;
    journalLabel->setTextFormat(Qt::PlainText);
    journalLabel->setWordWrap(true);
    // The longest header lines: a longer language wraps them rather than
    // widening the window past a small screen.
    imageLabel->setWordWrap(true);
    tallyLabel->setWordWrap(true);
    handLabel->setWordWrap(true);
    lineLabel->setWordWrap(true);

    startButton = makeButton(
        QCoreApplication::translate("station/station_window", "&Start line"),
        QCoreApplication::translate("station/station_window", "Start line"),
        QCoreApplication::translate("station/station_window",
                                    "Update every controller as it is plugged in (Alt+S)"),
        header);
    stopButton = makeButton(
        QCoreApplication::translate("station/station_window", "S&top line"),
        QCoreApplication::translate("station/station_window", "Stop line"),
        QCoreApplication::translate("station/station_window",
                                    "Take no new controllers; running updates finish (Alt+T)"),
        header);
    updateAllButton =
        makeButton(QCoreApplication::translate("station/station_window", "&Update all now"),
                   QCoreApplication::translate("station/station_window", "Update all now"),
                   QCoreApplication::translate("station/station_window",
                                               "Update the controllers plugged in now (Alt+U)"),
                   header);
    exportButton =
        makeButton(QCoreApplication::translate("station/station_window", "&Export…"),
                   QCoreApplication::translate("station/station_window", "Export log"),
                   QCoreApplication::translate("station/station_window",
                                               "Write the log as CSV or JSON lines (Alt+E)"),
                   header);

    auto* info = new QVBoxLayout;
    info->addWidget(imageLabel);
    info->addWidget(tallyLabel);
    info->addWidget(handLabel);
    info->addWidget(lineLabel);
    info->addWidget(journalLabel);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {startButton, stopButton, updateAllButton, exportButton})
        buttons->addWidget(button);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(info, 1);
    layout->addLayout(buttons);
    return header;
}

void StationWindow::makeLogTable() {
    logModel_ = new LogTableModel(model_, this);
    logFilter_ = new LogFilter(this);
    logFilter_->setSourceModel(logModel_);
    logTable = new QTableView;
    logTable->setModel(logFilter_);
    // The time column as wide as a date and time, once: measuring every row
    // would cost with a long log, and a narrower column wraps it out of its
    // one-line row.
    logTable->setColumnWidth(
        LogTableModel::kTime,
        logTable->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) +
            4 * logTable->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, logTable));
    // Every row is one line of text: the view need not measure each.
    logTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    logTable->setAccessibleName(
        QCoreApplication::translate("station/station_window", "Log of results"));
    logTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    logTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    logTable->verticalHeader()->setVisible(false);
    logTable->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the table instead of walking its cells.
    logTable->setTabKeyNavigation(false);
}

// The log under the switch that narrows it to the failures.
QWidget* StationWindow::makeLogPane() {
    auto* pane = new QWidget;
    failuresOnlyBox =
        new QCheckBox(QCoreApplication::translate("station/station_window", "Only &failures"));
    failuresOnlyBox->setAccessibleName(
        QCoreApplication::translate("station/station_window", "Show only failures"));
    failuresOnlyBox->setToolTip(QCoreApplication::translate(
        "station/station_window", "Show only the results that need a hand in the log (Alt+F)"));
    failuresOnlyBox->setAccessibleDescription(failuresOnlyBox->toolTip());
    connect(failuresOnlyBox, &QCheckBox::toggled, logFilter_, &LogFilter::setOnlyFailures);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(failuresOnlyBox);
    layout->addWidget(logTable, 1);
    return pane;
}

void StationWindow::connectAll() {
    connect(startButton, &QPushButton::clicked, line_.get(), &LineControl::startLine);
    connect(stopButton, &QPushButton::clicked, line_.get(), &LineControl::stopLine);
    connect(updateAllButton, &QPushButton::clicked, line_.get(), &LineControl::updateAllNow);
    connect(exportButton, &QPushButton::clicked, this, &StationWindow::exportLogToFile);
    connect(shiftPanel->newShiftButton, &QPushButton::clicked, this,
            &StationWindow::askForNewShift);
    connect(&model_, &StationModel::tileAdded, this, &StationWindow::addTile);
    connect(&model_, &StationModel::tileChanged, this, &StationWindow::updateTile);
    connect(&model_, &StationModel::tileRemoved, this, [this](int index) {
        grid_->remove(index);
        fixTabOrder();
    });
    connect(&model_, &StationModel::logged, this, &StationWindow::followLog);
    connect(&model_, &StationModel::tallyChanged, this, &StationWindow::showTally);
    connect(&model_, &StationModel::copiesWaitingChanged, this, &StationWindow::showCopiesWaiting);
    connect(&model_, &StationModel::message, messageLabel, &QLabel::setText);
    OpenFailures& failures = model_.openFailures();
    connect(&failures, &OpenFailures::portChanged, this, &StationWindow::showOpenFailure);
    connect(&failures, &OpenFailures::acknowledged, this,
            [this, &failures](const std::string& port, int howMany) {
                announcer->say(acknowledgedText(port, howMany, failures.count()));
            });
    connect(grid_, &TileGrid::acknowledgeRequested, this,
            [&failures](const std::string& port) { failures.acknowledgePort(port); });
    line_->stateChanged = [this] {
        showLineState();
    };
    line_->waitingChanged = [this] {
        model_.showWaiting(line_->waiting());
    };
    model_.showWaiting(line_->waiting());
}

// Null when the port has had no controller this session.
TileWidget* StationWindow::tileOf(const std::string& port) const {
    for (int i = 0; i < grid_->count(); ++i) {
        if (grid_->at(i)->port() == port)
            return grid_->at(i);
    }
    return nullptr;
}

void StationWindow::addTile(int index) {
    // The index is the model's own, so the grid must insert at exactly that place, or later
    // tileChanged signals would reach the wrong tile.
    grid_->insert(index, new TileWidget(model_.tiles()[static_cast<std::size_t>(index)]));
    // The new tile may stand between two others, so the whole chain is laid again.
    fixTabOrder();
}

void StationWindow::showOpenFailure(const std::string& port) {
    TileWidget* tile = tileOf(port);
    if (!tile)
        return;
    const OpenFailures& open = model_.openFailures();
    const OpenFailure* latest = open.latestOn(port);
    tile->setOpenFailure(latest ? openFailureFlagText(open.countOn(port),
                                                      resultLook(latest->result).word, latest->time)
                                : QString());
}

void StationWindow::updateTile(int index, bool resultChanged) {
    grid_->at(index)->setTile(model_.tiles()[static_cast<std::size_t>(index)], resultChanged);
    // A unit that starts counts as well as one that ends: the header and
    // the close question name the same number.
    if (resultChanged || model_.running() != runningShown_)
        showLineState();
}

// The newest result stays in sight unless the user has scrolled up to read
// an older one.
void StationWindow::followLog() {
    QScrollBar* bar = logTable->verticalScrollBar();
    // One step short of the end still counts as the end: with a maximum of 40, a bar at 39 follows
    // and one at 38 stays where the user left it.
    if (bar->value() >= bar->maximum() - 1)
        logTable->scrollToBottom();
}

void StationWindow::showTally() {
    const LineTally t = model_.tally();
    tallyLabel->setText(tallyText(t.results, t.unitsPerHour));
    handLabel->setText(needingAHandText(t.results));
}

void StationWindow::showCopiesWaiting() {
    const QString text = copiesWaitingText(model_.copiesWaiting());
    journalLabel->setText(text);
    journalLabel->setVisible(!text.isEmpty());
}

void StationWindow::showLineState() {
    const LineControl::State state = line_->state();
    // A keyboard user's focus goes to the button that undoes what was pressed,
    // taken before a disabled button hands it on.
    const bool startHadFocus = startButton->hasFocus() || updateAllButton->hasFocus();
    const bool stopHadFocus = stopButton->hasFocus();
    stopButton->setEnabled(state == LineControl::State::Line || state == LineControl::State::Batch);
    const bool canStart = state == LineControl::State::Idle && line_->integrity().intact();
    startButton->setEnabled(canStart);
    updateAllButton->setEnabled(canStart);
    if (startHadFocus && stopButton->isEnabled())
        stopButton->setFocus();
    else if (stopHadFocus && startButton->isEnabled())
        startButton->setFocus();
    const int running = model_.running();
    QString text;
    switch (state) {
    case LineControl::State::Idle:
        text = QCoreApplication::translate("station/station_window", "Line stopped");
        break;
    case LineControl::State::Line:
        text = QCoreApplication::translate("station/station_window",
                                           "Line running: plug controllers in");
        break;
    case LineControl::State::Batch:
        text = QCoreApplication::translate("station/station_window",
                                           "Updating the controllers present");
        break;
    case LineControl::State::Stopping:
        text =
            QCoreApplication::translate("station/station_window", "Stopping: no new controllers");
        break;
    }
    runningShown_ = running;
    if (closeQuestion_)
        closeQuestion_->setText(closeQuestionText(running));
    if (running > 0)
        text += QCoreApplication::translate("station/station_window", " (%1 running)").arg(running);
    if (closeWhenDone_)
        text += QCoreApplication::translate("station/station_window", "; closes when they end");
    lineLabel->setText(text);
    if (closeWhenDone_ && state == LineControl::State::Idle)
        close();
}

void StationWindow::fixTabOrder() {
    // Buttons, then the tiles in port order, the open failures, the log's
    // switch and the log, the shift.
    QWidget* previous = exportButton;
    for (int i = 0; i < grid_->count(); ++i) {
        QWidget::setTabOrder(previous, grid_->at(i));
        previous = grid_->at(i);
    }
    QWidget::setTabOrder(previous, failurePanel->acknowledgeButton);
    QWidget::setTabOrder(failurePanel->acknowledgeButton, failurePanel->list);
    QWidget::setTabOrder(failurePanel->list, failuresOnlyBox);
    QWidget::setTabOrder(failuresOnlyBox, logTable);
    QWidget::setTabOrder(logTable, shiftPanel->newShiftButton);
    QWidget::setTabOrder(shiftPanel->newShiftButton, shiftPanel->portTable);
}

QString StationWindow::proposedExportPath() const {
    QString folder = exportFolder_;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath();
    }
    return QDir(folder).filePath(defaultExportName(QDateTime::currentDateTime()));
}

QString StationWindow::askExportPath() {
    if (exportPathHook)
        return exportPathHook();
    QString filter;
    // The question about a file there already is the station's own, asked
    // of every export however its name came.
    const QString path = QFileDialog::getSaveFileName(
        this, QCoreApplication::translate("station/station_window", "Export the log"),
        proposedExportPath(),
        QCoreApplication::translate("station/station_window", "CSV (*.csv);;JSON lines (*.jsonl)"),
        &filter, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return path;
    // The filter's pattern, not its words, which are translated.
    return withExtension(path, filter.contains(QLatin1String("*.jsonl")) ? ExportFormat::JsonLines
                                                                         : ExportFormat::Csv);
}

bool StationWindow::askToReplace(const QString& path) {
    if (replaceQuestionHook)
        return replaceQuestionHook(path);
    QMessageBox box(QMessageBox::Question, stationTitle(), exportExistsText(path),
                    QMessageBox::NoButton, this);
    QPushButton* replace =
        box.addButton(QCoreApplication::translate("station/station_window", "&Replace"),
                      QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(
        QCoreApplication::translate("station/station_window", "&Keep it"), QMessageBox::RejectRole);
    // Enter keeps the earlier file: replacing it takes a choice.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == replace;
}

void StationWindow::exportLogToFile() {
    const QString path = askExportPath();
    if (path.isEmpty())
        return;
    const std::vector<LogEntry> log(model_.log().begin(), model_.log().end());
    const ExportFormat format = formatForPath(path);
    ExportOutcome outcome = exportLog(log, path, format, ExportOver::Nothing);
    if (outcome.kind == ExportOutcome::Kind::Exists) {
        if (!askToReplace(path)) {
            messageLabel->setText(exportKeptText(path));
            return;
        }
        outcome = exportLog(log, path, format, ExportOver::AnEarlierFile);
    }
    if (outcome.kind != ExportOutcome::Kind::Written) {
        showError(outcome.error);
        return;
    }
    exportFolder_ = QFileInfo(path).absolutePath();
    const auto results =
        std::count_if(log.begin(), log.end(), [](const LogEntry& e) { return !e.shiftEnded; });
    // A long session's log holds only its latest results.
    const int all = model_.tally().results.units;
    if (all > static_cast<int>(log.size()))
        messageLabel->setText(
            QCoreApplication::translate("station/station_window",
                                        "The latest %1 of %2 results written to %3")
                .arg(results)
                .arg(all)
                .arg(path));
    else
        messageLabel->setText(
            QCoreApplication::translate("station/station_window", "%1 results written to %2")
                .arg(results)
                .arg(path));
}

bool StationWindow::askToWait(int running) {
    if (closeQuestionHook)
        return closeQuestionHook(running);
    QMessageBox box(QMessageBox::Question, stationTitle(), closeQuestionText(running),
                    QMessageBox::NoButton, this);
    QPushButton* wait =
        box.addButton(QCoreApplication::translate("station/station_window", "&Close when done"),
                      QMessageBox::AcceptRole);
    box.addButton(QCoreApplication::translate("station/station_window", "&Keep open"),
                  QMessageBox::RejectRole);
    box.setDefaultButton(wait);
    // Units end while it is open: showLineState keeps its count the header's.
    closeQuestion_ = &box;
    box.exec();
    closeQuestion_ = nullptr;
    return box.clickedButton() == wait;
}

void StationWindow::closeEvent(QCloseEvent* event) {
    const int running = model_.running();
    // With no unit running there is nothing to cut: the gang goes with the window.
    if (running == 0) {
        endShiftAtClose();
        event->accept();
        return;
    }
    event->ignore();
    if (closeWhenDone_)
        return; // asked already
    if (!askToWait(running))
        return;
    closeWhenDone();
}

// Reached from closeEvent after a yes, and from SessionEnd on SIGTERM or SIGHUP, where nobody is
// asked.
void StationWindow::closeWhenDone() {
    if (model_.running() == 0) {
        close();
        return;
    }
    // Set before the line is stopped, because a state change on the way runs showLineState, which
    // looks at this flag both for its text and to decide on closing.
    closeWhenDone_ = true;
    line_->stopLine();
    // Called here as well, so that the label says the window will close even if stopping the line
    // changed no state.
    showLineState();
}

NewShiftDialog* StationWindow::newShiftDialog() const {
    return newShiftDialog_;
}

void StationWindow::askForNewShift() {
    if (newShiftDialog_) {
        newShiftDialog_->raise();
        return;
    }
    newShiftDialog_ = new NewShiftDialog(model_.shiftSummary(), this);
    newShiftDialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(newShiftDialog_, &QDialog::accepted, this, [this] {
        messageLabel->setText(startNewShift(model_, *line_, newShiftDialog_->fields()));
    });
    connect(&model_, &StationModel::tallyChanged, newShiftDialog_,
            [this] { newShiftDialog_->showSummary(model_.shiftSummary()); });
    // Window-modal and without a loop of its own: the line goes on meanwhile.
    newShiftDialog_->open();
}

// A closed station ends its shift: the summary goes into the results file
// as a new shift's start would put it there.
void StationWindow::endShiftAtClose() {
    if (shiftClosed_)
        return;
    shiftClosed_ = true;
    const QString notRecorded = closeShift(model_, *line_);
    if (!notRecorded.isEmpty())
        std::fputs(
            qPrintable(
                QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), notRecorded)),
            stderr);
}

void StationWindow::showError(const QString& text) {
    if (errorHook) {
        errorHook(text);
        return;
    }
    QMessageBox::warning(this, stationTitle(), text);
}

} // namespace quelmar::station
