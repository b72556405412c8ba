// A filled circle in a brush colour, centred in its rectangle: the
// connection lamp Shape1.
#pragma once

#include <QColor>
#include <QWidget>

namespace quelmar::app {

class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    explicit ShapeWidget(QWidget* parent = nullptr);

    QColor brushColor() const { return brush_; }
    void setBrushColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_ = Qt::white;
};

} // namespace quelmar::app
