// Text a device supplied, made safe for a terminal line.
#pragma once

#include <QString>

namespace quelmar::cli {

// Kept to one line of plain text: control characters (C0, DEL, C1) and the
// line and paragraph separators as \xNN of their UTF-8 bytes, the backslash
// doubled, so that a device can neither move the cursor nor forge a line.
// Every path that prints device text to a terminal goes through here.
QString printable(const QString& text);

} // namespace quelmar::cli
