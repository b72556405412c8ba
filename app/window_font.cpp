#include "app/window_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace quelmar::app {

namespace {

constexpr int kReferencePixelSize = 11;

// Preferred faces, best first: the original, faces drawn to its widths, then
// Debian's default sans serif, which is wider and gets narrowed.
const QStringList kFaces = {
    QStringLiteral("MS Sans Serif"),   QStringLiteral("Microsoft Sans Serif"),
    QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
    QStringLiteral("Arial"),           QStringLiteral("DejaVu Sans")};

QFont baseFont() {
    const QStringList installed = QFontDatabase::families();
    for (const QString& face : kFaces) {
        if (installed.contains(face, Qt::CaseInsensitive)) {
            QFont font(face);
            font.setStyleHint(QFont::SansSerif);
            return font;
        }
    }
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setFamily(QStringLiteral("Sans Serif"));
    return font;
}

// Percent to narrow a face by so the reference caption fits its width;
// 100 for faces narrow enough already.
int stretchToFit(QFont font) {
    font.setPixelSize(kReferencePixelSize);
    const int width = QFontMetrics(font).horizontalAdvance(kReferenceCaption);
    if (width <= kReferenceWidth)
        return QFont::Unstretched;
    return kReferenceWidth * 100 / width;
}

} // namespace

QFont windowFont(int pixelSize) {
    static const QFont base = baseFont();
    static const int stretch = stretchToFit(base);
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setStretch(stretch);
    return font;
}

} // namespace quelmar::app
