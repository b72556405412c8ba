// What a program a test started wrote, with its line ends as "\n": on
// Windows the C run time writes "\r\n" for each.
#pragma once

#include <QByteArray>
#include <QString>

namespace quelmar::testing {

inline QString programText(const QByteArray& bytes) {
    QByteArray text = bytes;
    text.replace("\r\n", "\n");
    return QString::fromUtf8(text);
}

} // namespace quelmar::testing
