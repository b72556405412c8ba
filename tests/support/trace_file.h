// A trace file in a temporary directory, open for one test and closed after.
#pragma once

#include "devicelink/trace.h"
#include "support/test_files.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace quelmar::testing {

struct TraceFile {
    QTemporaryDir dir;
    QString path = dir.filePath("trace.log");
    bool opened = false;

    TraceFile() {
        std::string error;
        opened = dir.isValid() && devicelink::trace::open(path.toStdString(), error);
    }
    ~TraceFile() { devicelink::trace::close(); }
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    QString text() const { return QString::fromUtf8(readAll(path)); }
    QStringList lines() const { return text().split('\n', Qt::SkipEmptyParts); }
};

} // namespace quelmar::testing
