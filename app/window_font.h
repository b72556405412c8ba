// The window's font. The classic dialog face is missing on most systems; a
// stand-in must keep every caption inside the room the layout gives it.
#pragma once

#include <QFont>
#include <QString>

namespace quelmar::app {

// The face at `pixelSize` (character height in pixels): the classic face when
// installed, otherwise a metric-compatible sans serif, otherwise the system's
// sans serif narrowed until the reference caption fits its designed width.
QFont windowFont(int pixelSize);

// The caption whose designed width (at 11 px) every stand-in must not exceed.
inline const QString kReferenceCaption = QStringLiteral("Firmware CheckSum:");
inline constexpr int kReferenceWidth = 100;

} // namespace quelmar::app
