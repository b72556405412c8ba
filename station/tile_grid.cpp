#include "station/tile_grid.h"

#include "station/station_access.h"
#include "station/tile_widget.h"

#include <QGridLayout>
#include <QResizeEvent>

#include <algorithm>

namespace quelmar::station {

TileGrid::TileGrid(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
    installStationAccessibility();
    grid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The grid's size comes from minimumSizeHint, not from its columns now.
    grid_->setSizeConstraint(QLayout::SetNoConstraint);
}

QSize TileGrid::minimumSizeHint() const {
    if (tiles_.empty())
        return {};
    // Each row as tall as its tallest tile.
    const int columns = std::max(1, columns_);
    const int rows = (count() + columns - 1) / columns;
    int height = (rows - 1) * grid_->verticalSpacing();
    for (int row = 0; row < rows; ++row) {
        int tallest = 0;
        for (int i = row * columns; i < std::min(count(), (row + 1) * columns); ++i)
            tallest = std::max(tallest, at(i)->sizeHint().height());
        height += tallest;
    }
    const QMargins margins = grid_->contentsMargins();
    return {margins.left() + margins.right() + tiles_.front()->width(),
            margins.top() + margins.bottom() + height};
}

void TileGrid::insert(int index, TileWidget* tile) {
    tile->setParent(this);
    connect(tile, &TileWidget::resultToSay, this, &TileGrid::resultToSay);
    connect(tile, &TileWidget::acknowledgeRequested, this, &TileGrid::acknowledgeRequested);
    tiles_.insert(tiles_.begin() + index, tile);
    tile->show();
    columns_ = 0; // the order changed: lay every tile out again
    reflow();
}

void TileGrid::remove(int index) {
    TileWidget* tile = at(index);
    grid_->removeWidget(tile);
    tiles_.erase(tiles_.begin() + index);
    delete tile;
    columns_ = 0;
    reflow();
}

int TileGrid::columnsFor(int width) const {
    if (tiles_.empty())
        return 1;
    const int tileWidth = tiles_.front()->width() + grid_->horizontalSpacing();
    const QMargins margins = grid_->contentsMargins();
    // n tiles have only n - 1 gaps, so one spacing is added back. With tiles of 285 and a spacing
    // of 10, a room of 580 gives 590 / 295 = 2 columns, not 1.
    const int room = width - margins.left() - margins.right() + grid_->horizontalSpacing();
    return std::max(1, room / std::max(1, tileWidth));
}

void TileGrid::reflow() {
    const int columns = columnsFor(width());
    if (columns == columns_)
        return;
    columns_ = columns;
    for (TileWidget* tile : tiles_)
        grid_->removeWidget(tile);
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        grid_->addWidget(tiles_[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns,
                         Qt::AlignTop);
    updateGeometry(); // the number of rows changed
}

void TileGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    reflow();
}

} // namespace quelmar::station
