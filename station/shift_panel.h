// The shift: its summary (since when, units, yield, the outcomes by kind,
// operator, lot and work order) with the button that starts a new shift, a
// row of its own, and its counts per USB port, a table the window lays out
// beside the log.
#pragma once

#include "station/station_model.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace quelmar::station {

class PortTableModel;

class ShiftPanel : public QWidget {
    Q_OBJECT
public:
    explicit ShiftPanel(const StationModel& model, QWidget* parent = nullptr);

    QLabel* summaryLabel;
    QTableView* portTable;
    QPushButton* newShiftButton;

private:
    void showSummary();

    const StationModel& model_;
    PortTableModel* ports_;
};

} // namespace quelmar::station
