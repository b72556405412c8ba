// One USB port's tile: port, mode, versions, phase, a bar with percent and
// time left, and the result in words on its colour. Progress comes often
// (sixteen units report every few ticks), so the tile shows the newest state
// at most ten times a second; a result is shown, and handed on to be said
// aloud, at once. With the focus, the tile draws a frame in the highlight
// colour.
#pragma once

#include "station/station_model.h"

#include <QFrame>
#include <QTimer>

class QLabel;
class QProgressBar;

namespace quelmar::station {

class TileWidget : public QFrame {
    Q_OBJECT
public:
    explicit TileWidget(const Tile& tile, QWidget* parent = nullptr);

    // `resultChanged`: the tile got its result or lost the last one.
    void setTile(const Tile& tile, bool resultChanged);
    const std::string& port() const { return tile_.port; }

    // What the tile shows now, for tests.
    QString word() const;
    QString detail() const;
    QString phase() const;
    int percent() const;

    // As tall as its texts need at its fixed width, wrapped lines included.
    QSize sizeHint() const override;

signals:
    // A new result in a sentence, for screen readers to say.
    void resultToSay(const QString& sentence);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void apply();
    void announceResult();

    Tile tile_;
    QTimer throttle_;
    bool pending_ = false;
    QLabel* port_;
    QLabel* mode_;
    QLabel* word_;
    QLabel* versions_;
    QLabel* phase_;
    QProgressBar* bar_;
    QLabel* percent_;
    QLabel* detail_;
};

} // namespace quelmar::station
