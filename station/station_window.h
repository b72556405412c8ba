// The station window: the built-in image and the tally at the top with the
// line's buttons, a tile per USB port, and the log of every result. It shows
// what the engine's gang reports through the station model and holds no
// update logic of its own.
#pragma once

#include "devicelink/hid_backend.h"
#include "station/line_control.h"
#include "station/station_model.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QTableView;

namespace quelmar::station {

class LogFilter;
class LogTableModel;
class Announcer;
class FailurePanel;
class NewShiftDialog;
class ShiftPanel;
class TileGrid;
class TileWidget;

inline const QString kStationTitle =
    QStringLiteral(QT_TRANSLATE_NOOP("windowstart/program", "QUELMAR D115 station"));
// The title in the operator's language.
inline QString stationTitle() {
    return QCoreApplication::translate("windowstart/program", "QUELMAR D115 station");
}
// The smallest window the station is laid out for: a small line-side panel.
inline constexpr QSize kStationMinimumSize(1024, 600);

class StationWindow : public QWidget {
    Q_OBJECT
public:
    // `speed` divides the engine's waits (simulated controllers only).
    explicit StationWindow(std::unique_ptr<devicelink::HidBackend> backend, int speed = 1,
                           QWidget* parent = nullptr);
    ~StationWindow() override;

    StationModel& model() { return model_; }
    LineControl& line() { return *line_; }
    TileGrid& tiles() { return *grid_; }
    TileWidget* tileOf(const std::string& port) const;

    // When set, replace the dialogs, for tests and tools that must not block:
    // the close question (true: wait for the running updates, then close),
    // the export's file name (empty: cancelled) and the error box.
    std::function<bool(int running)> closeQuestionHook;
    std::function<QString()> exportPathHook;
    // The question before an export takes the place of a file already there
    // (true: replace it).
    std::function<bool(const QString& path)> replaceQuestionHook;
    std::function<void(const QString&)> errorHook;

    QPushButton* startButton;
    QPushButton* stopButton;
    QPushButton* updateAllButton;
    QPushButton* exportButton;
    QLabel* imageLabel;
    QLabel* tallyLabel;
    // The units that need a hand, by kind.
    QLabel* handLabel;
    QLabel* lineLabel;
    // The set-aside copies that wait for their unit; hidden when none does.
    QLabel* journalLabel;
    QLabel* messageLabel;
    // Says each tile's new result to screen readers.
    Announcer* announcer;
    QTableView* logTable;
    // Shows only the log's failures.
    QCheckBox* failuresOnlyBox;
    // The open failures, until the operator acknowledges them.
    FailurePanel* failurePanel;
    // The shift beside the log: its summary, its counts per port, New shift.
    ShiftPanel* shiftPanel;
    // The question New shift opens, while it is open.
    NewShiftDialog* newShiftDialog() const;

    void exportLogToFile();
    // The file the export's dialog proposes: a dated name, in the folder of
    // the session's last export, else the user's documents.
    QString proposedExportPath() const;
    // Closes the window, or with units running stops the line, lets them go
    // to their end and closes then: "Close when done" without the question.
    void closeWhenDone();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeHeader();
    void makeLogTable();
    QWidget* makeLogPane();
    QString askExportPath();
    bool askToReplace(const QString& path);
    void connectAll();
    void addTile(int index);
    void updateTile(int index, bool resultChanged);
    void followLog();
    void showTally();
    void showCopiesWaiting();
    void showOpenFailure(const std::string& port);
    void showLineState();
    void fixTabOrder();
    bool askToWait(int running);
    void showError(const QString& text);
    void askForNewShift();
    void endShiftAtClose();

    StationModel model_;
    std::unique_ptr<LineControl> line_;
    TileGrid* grid_;
    LogTableModel* logModel_;
    LogFilter* logFilter_;
    QString exportFolder_; // of the session's last export
    bool closeWhenDone_ = false;
    QPointer<NewShiftDialog> newShiftDialog_; // null once it has closed
    bool shiftClosed_ = false;                // its summary taken at the close
    // The number of units running the header shows, and the close question
    // while it is open.
    int runningShown_ = 0;
    QMessageBox* closeQuestion_ = nullptr;
};

} // namespace quelmar::station
