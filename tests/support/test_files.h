// Whole-file reads and writes for tests that check what landed on disk.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace quelmar::testing {

// Empty when the file cannot be read.
inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace quelmar::testing
