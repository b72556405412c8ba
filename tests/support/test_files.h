// Whole-file reads and writes for tests that check what landed on disk.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include <cstdint>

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

// Sets a file's modification time (seconds since 1970), as a wrong clock or
// a copy may have left it. False when it cannot be set.
inline bool setModifiedTime(const QString& path, std::int64_t seconds) {
    QFile file(path);
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) &&
           file.setFileTime(time, QFileDevice::FileAccessTime) &&
           file.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace quelmar::testing
