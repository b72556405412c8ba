// One USB port's tile: port, mode, versions, phase, a bar with percent and
// time left, and the result in words on its colour. Progress comes often
// (sixteen units report every few ticks), so the tile shows the newest state
// at most ten times a second; a result is shown, and announced to assistive
// technology, at once.
#pragma once

#include "station/station_model.h"

#include <QFrame>
#include <QTimer>

class QAccessibleEvent;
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

    // Where a change of result is told to assistive technology; tests listen
    // here, as the platform's bridge is absent without a desktop session.
    static void (*announce)(QAccessibleEvent* event);

    // What the tile shows now, for tests.
    QString word() const;
    QString detail() const;
    QString phase() const;
    int percent() const;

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
