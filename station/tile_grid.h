// The tiles in port order, as many to a row as the width holds: a wider or
// narrower window reflows them.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QGridLayout;

namespace quelmar::station {

class TileWidget;

class TileGrid : public QWidget {
    Q_OBJECT
public:
    explicit TileGrid(QWidget* parent = nullptr);

    // Takes `tile` into the grid at position `index`.
    void insert(int index, TileWidget* tile);
    // Deletes the tile at `index`.
    void remove(int index);
    TileWidget* at(int index) const { return tiles_[static_cast<std::size_t>(index)]; }
    int count() const { return static_cast<int>(tiles_.size()); }
    int columns() const { return columns_; }

    // One column wide, as tall as the rows need at the present width: a
    // scroll area then narrows the grid and scrolls it, instead of cutting
    // off the columns that no longer fit.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

signals:
    // A tile's new result in a sentence, for screen readers to say.
    void resultToSay(const QString& sentence);
    // A tile's port's open failures were seen.
    void acknowledgeRequested(const std::string& port);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int columnsFor(int width) const;
    void reflow();

    QGridLayout* grid_;
    std::vector<TileWidget*> tiles_;
    int columns_ = 0;
};

} // namespace quelmar::station
