#include "metrics/exposition.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace quelmar::metrics {

QByteArray escapeLabelValue(const QString& value) {
    QByteArray out;
    const QByteArray utf8 = value.toUtf8();
    out.reserve(utf8.size());
    for (const char c : utf8) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

QByteArray escapeHelp(const QString& help) {
    QByteArray out;
    for (const char c : help.toUtf8()) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

QByteArray sampleValue(double value) {
    if (std::isnan(value))
        return QByteArrayLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QByteArrayLiteral("+Inf") : QByteArrayLiteral("-Inf");
    // Counts up to 2^53 are exact in a double: print them as integers.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0)
        return QByteArray::number(static_cast<qint64>(value));
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void Exposition::family(const QByteArray& name, const QByteArray& type, const QString& help) {
    text_ += "# HELP " + name + ' ' + escapeHelp(help) + '\n';
    text_ += "# TYPE " + name + ' ' + type + '\n';
}

void Exposition::sample(const QByteArray& name, const Labels& labels, double value) {
    text_ += name;
    if (!labels.empty()) {
        text_ += '{';
        bool first = true;
        for (const auto& [label, labelValue] : labels) {
            if (!first)
                text_ += ',';
            first = false;
            text_ += label + "=\"" + escapeLabelValue(labelValue) + '"';
        }
        text_ += '}';
    }
    text_ += ' ' + sampleValue(value) + '\n';
}

} // namespace quelmar::metrics
