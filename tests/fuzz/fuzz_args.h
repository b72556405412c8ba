// A fuzz input as a program's arguments: the program's name, then the
// input cut at every NUL, each part decoded as the system decodes argv.
#pragma once

#include "fuzz/fuzz_input.h"

#include <QString>
#include <QStringList>

namespace quelmar::fuzz {

inline QStringList argumentsOf(const QString& program, const std::uint8_t* data, std::size_t size) {
    QStringList arguments{program};
    FuzzInput in(data, size);
    while (!in.empty())
        arguments << QString::fromLocal8Bit(in.text('\0'));
    return arguments;
}

} // namespace quelmar::fuzz
