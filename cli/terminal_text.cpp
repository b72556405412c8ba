/*
 * Rewrites a string one UTF-16 unit at a time into a form that fits on one terminal line.
 */
#include "cli/terminal_text.h"

namespace quelmar::cli {

QString printable(const QString& text) {
    QString shown;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\') {
            shown += QStringLiteral("\\\\");
        } else if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029) {
            // Upper-casing touches the digits alone, so the x stays small: U+0085 becomes
            // \xC2\x85.
            for (const char byte : QString(c).toUtf8())
                shown += QStringLiteral("\\x") +
                         QStringLiteral("%1")
                             .arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0'))
                             .toUpper();
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace quelmar::cli
