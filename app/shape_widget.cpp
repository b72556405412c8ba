/*
 * Draws a filled disc; a colour change only stores the brush and queues a repaint, and the later
 * paint event reads it.
 */
#include "app/shape_widget.h"

#include <QPainter>

#include <algorithm>

namespace quelmar::app {

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {}

void ShapeWidget::setBrushColor(const QColor& color) {
    if (color == brush_)
        return;
    brush_ = color;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(brush_);
    // A circle as large as the shorter side allows, its outline inside.
    const int diameter = std::min(width(), height()) - 1;
    const QRectF circle((width() - diameter) / 2.0, (height() - diameter) / 2.0, diameter,
                        diameter);
    // In a 20 by 30 widget the diameter is 19; the inset makes it 18, leaving room for the 1-pixel
    // pen.
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace quelmar::app
