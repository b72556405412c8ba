#include "station/new_shift_dialog.h"

#include "station/shift_words.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelmar::station {

namespace {

QLineEdit* makeEdit(const QString& name, const QString& value, QWidget* parent) {
    auto* edit = new QLineEdit(value, parent);
    edit->setAccessibleName(name);
    edit->setMaxLength(static_cast<int>(update::kLongestShiftField));
    edit->setPlaceholderText(QCoreApplication::translate("station/new_shift_dialog", "not set"));
    return edit;
}

} // namespace

NewShiftDialog::NewShiftDialog(const update::ShiftSummary& running, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QCoreApplication::translate("station/new_shift_dialog", "New shift"));
    summaryLabel = new QLabel(this);
    summaryLabel->setTextFormat(Qt::PlainText);
    summaryLabel->setWordWrap(true);
    showSummary(running);
    operatorEdit = makeEdit(QCoreApplication::translate("station/new_shift_dialog", "Operator"),
                            running.fields.operatorName, this);
    lotEdit = makeEdit(QCoreApplication::translate("station/new_shift_dialog", "Lot"),
                       running.fields.lot, this);
    workOrderEdit = makeEdit(QCoreApplication::translate("station/new_shift_dialog", "Work order"),
                             running.fields.workOrder, this);
    problemLabel = new QLabel(this);
    problemLabel->setTextFormat(Qt::PlainText);
    problemLabel->setWordWrap(true);
    problemLabel->hide();

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("station/new_shift_dialog", "&Operator:"),
                 operatorEdit);
    form->addRow(QCoreApplication::translate("station/new_shift_dialog", "&Lot:"), lotEdit);
    form->addRow(QCoreApplication::translate("station/new_shift_dialog", "&Work order:"),
                 workOrderEdit);
    auto* buttons = new QDialogButtonBox(this);
    startButton = buttons->addButton(
        QCoreApplication::translate("station/new_shift_dialog", "&Start new shift"),
        QDialogButtonBox::AcceptRole);
    cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    startButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &NewShiftDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NewShiftDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summaryLabel);
    layout->addLayout(form);
    layout->addWidget(problemLabel);
    layout->addWidget(buttons);
    operatorEdit->setFocus();
}

void NewShiftDialog::showSummary(const update::ShiftSummary& running) {
    summaryLabel->setText(
        QCoreApplication::translate(
            "station/new_shift_dialog",
            "This shift ends: %1\n\nIts summary goes into the log and the results "
            "file, and the counts start again. Updates under way go on.")
            .arg(endedShiftText(running)));
}

update::ShiftFields NewShiftDialog::fields() const {
    return {operatorEdit->text().trimmed(), lotEdit->text().trimmed(),
            workOrderEdit->text().trimmed()};
}

void NewShiftDialog::accept() {
    const update::ShiftFields f = fields();
    const std::pair<QString, QString> named[] = {
        {QCoreApplication::translate("station/new_shift_dialog", "Operator"), f.operatorName},
        {QCoreApplication::translate("station/new_shift_dialog", "Lot"), f.lot},
        {QCoreApplication::translate("station/new_shift_dialog", "Work order"), f.workOrder}};
    for (const auto& [name, value] : named) {
        const QString problem = shiftFieldProblemText(update::shiftFieldProblem(value));
        if (!problem.isEmpty()) {
            problemLabel->setText(QStringLiteral("%1: %2.").arg(name, problem));
            problemLabel->show();
            return;
        }
    }
    QDialog::accept();
}

} // namespace quelmar::station
