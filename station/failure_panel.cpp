#include "station/failure_panel.h"

#include "station/failure_list_model.h"
#include "station/station_words.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelmar::station {

namespace {

constexpr double kTitleScale = 1.3;

} // namespace

FailurePanel::FailurePanel(OpenFailures& failures, QWidget* parent)
    : QWidget(parent), failures_(failures) {
    titleLabel = new QLabel;
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setWordWrap(true);
    QFont font = titleLabel->font();
    font.setPointSizeF(font.pointSizeF() * kTitleScale);
    font.setBold(true);
    titleLabel->setFont(font);

    const QString help = QCoreApplication::translate(
        "station/failure_panel", "Acknowledge the selected open failure, or the oldest "
                                 "(Alt+A); Enter on a tile acknowledges its port's");
    acknowledgeButton =
        new QPushButton(QCoreApplication::translate("station/failure_panel", "&Acknowledge"));
    acknowledgeButton->setAccessibleName(
        QCoreApplication::translate("station/failure_panel", "Acknowledge"));
    acknowledgeButton->setToolTip(help);
    acknowledgeButton->setAccessibleDescription(help);
    QFont buttonFont = acknowledgeButton->font();
    buttonFont.setPointSizeF(buttonFont.pointSizeF() * kTitleScale);
    acknowledgeButton->setFont(buttonFont);

    model_ = new FailureListModel(failures, this);
    list = new QListView;
    list->setModel(model_);
    list->setAccessibleName(QCoreApplication::translate("station/failure_panel", "Open failures"));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(titleLabel, 1);
    top->addWidget(acknowledgeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(list, 1);

    connect(acknowledgeButton, &QPushButton::clicked, this, &FailurePanel::acknowledgeSelected);
    connect(list, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { acknowledgeRow(index.row()); });
    connect(&failures, &OpenFailures::opened, this, &FailurePanel::showCount);
    connect(&failures, &OpenFailures::acknowledgedRow, this, &FailurePanel::showCount);
    showCount();
}

void FailurePanel::acknowledgeSelected() {
    const QModelIndex current = list->currentIndex();
    acknowledgeRow(current.isValid() ? current.row() : 0);
}

void FailurePanel::acknowledgeRow(int row) {
    if (row < 0 || row >= failures_.count())
        return;
    failures_.acknowledge(failures_.list()[static_cast<std::size_t>(row)].id);
}

bool FailurePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            if (list->currentIndex().isValid())
                acknowledgeRow(list->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FailurePanel::showCount() {
    titleLabel->setText(openFailuresTitleText(failures_.count()));
    // A keyboard user's focus stays in the panel when the last one goes.
    const bool hadFocus = acknowledgeButton->hasFocus();
    acknowledgeButton->setEnabled(failures_.count() > 0);
    if (hadFocus && !acknowledgeButton->isEnabled())
        list->setFocus();
}

} // namespace quelmar::station
