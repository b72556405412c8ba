#include "station/shift_panel.h"

#include "station/port_table_model.h"
#include "station/shift_words.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quelmar::station {

ShiftPanel::ShiftPanel(const StationModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    // A label's name is its text, which says what it is ("Shift since ...").
    summaryLabel = new QLabel(this);
    summaryLabel->setTextFormat(Qt::PlainText);
    summaryLabel->setWordWrap(true);
    // All of it or none: the table below gives up its rows first.
    summaryLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    newShiftButton =
        new QPushButton(QCoreApplication::translate("station/shift_panel", "New s&hift…"), this);
    newShiftButton->setAccessibleName(
        QCoreApplication::translate("station/shift_panel", "New shift"));
    const QString help = QCoreApplication::translate(
        "station/shift_panel",
        "End this shift, record its summary and start the counts again (Alt+H)");
    newShiftButton->setToolTip(help);
    newShiftButton->setAccessibleDescription(help);

    ports_ = new PortTableModel(model, this);
    portTable = new QTableView(this);
    portTable->setModel(ports_);
    portTable->setAccessibleName(
        QCoreApplication::translate("station/shift_panel", "Results by USB port this shift"));
    portTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    portTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    portTable->verticalHeader()->setVisible(false);
    portTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    portTable->verticalHeader()->setDefaultSectionSize(portTable->fontMetrics().height() + 6);
    portTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    portTable->horizontalHeader()->setStretchLastSection(true);
    portTable->setTabKeyNavigation(false);

    // The panel is the summary's row; the window lays the port table out
    // beside the log.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(summaryLabel, 1);
    layout->addWidget(newShiftButton, 0, Qt::AlignTop);

    connect(&model, &StationModel::tallyChanged, this, &ShiftPanel::showSummary);
    connect(&model, &StationModel::shiftChanged, this, &ShiftPanel::showSummary);
    showSummary();
}

void ShiftPanel::showSummary() {
    summaryLabel->setText(runningShiftText(model_.shiftSummary()));
}

} // namespace quelmar::station
