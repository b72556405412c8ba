// The question before a new shift: the summary of the shift that ends, and
// the operator, lot and work order of the next, each checked before the
// dialog lets it start.
#pragma once

#include "update/shift_record.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quelmar::station {

class NewShiftDialog : public QDialog {
    Q_OBJECT
public:
    // `running`: the shift that ends, whose fields the new one starts with.
    NewShiftDialog(const update::ShiftSummary& running, QWidget* parent = nullptr);

    // The new shift's fields, trimmed; valid once the dialog is accepted.
    update::ShiftFields fields() const;
    // The shift that ends as it stands now: results go on coming while the
    // dialog is open.
    void showSummary(const update::ShiftSummary& running);

    QLabel* summaryLabel;
    QLineEdit* operatorEdit;
    QLineEdit* lotEdit;
    QLineEdit* workOrderEdit;
    // Says which field cannot be used and why; hidden while all can.
    QLabel* problemLabel;
    QPushButton* startButton;
    QPushButton* cancelButton;

    void accept() override;
};

} // namespace quelmar::station
