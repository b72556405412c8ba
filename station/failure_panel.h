// The list of open failures under the tiles, with its count and the button
// that acknowledges one: the selected row, or the oldest when none is
// selected. Enter or Space on a row, or a double click, acknowledges that
// row.
#pragma once

#include "station/open_failures.h"

#include <QWidget>

class QLabel;
class QListView;
class QPushButton;

namespace quelmar::station {

class FailureListModel;

class FailurePanel : public QWidget {
    Q_OBJECT
public:
    explicit FailurePanel(OpenFailures& failures, QWidget* parent = nullptr);

    // The selected open failure, or the oldest when none is selected.
    void acknowledgeSelected();

    QLabel* titleLabel;
    QPushButton* acknowledgeButton;
    QListView* list;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void acknowledgeRow(int row);
    void showCount();

    OpenFailures& failures_;
    FailureListModel* model_;
};

} // namespace quelmar::station
