// The Prometheus text exposition format (version 0.0.4): metric families
// with their HELP and TYPE lines, then their samples. Only the writing; what
// is counted lives in line_metrics.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace quelmar::metrics {

// What a scrape's answer says it is.
inline constexpr char kExpositionType[] = "text/plain; version=0.0.4; charset=utf-8";

using Labels = std::vector<std::pair<QByteArray, QString>>;

// A label value as the format quotes it: backslash, double quote and line
// feed escaped, the rest UTF-8 as it is.
QByteArray escapeLabelValue(const QString& value);
// A HELP text: backslash and line feed escaped.
QByteArray escapeHelp(const QString& help);
// A sample's value: integers without a fraction or exponent, others in the
// shortest form that reads back the same, and +Inf, -Inf and NaN.
QByteArray sampleValue(double value);

class Exposition {
public:
    // Starts a family: its HELP and TYPE lines ("counter", "gauge",
    // "histogram").
    void family(const QByteArray& name, const QByteArray& type, const QString& help);
    void sample(const QByteArray& name, const Labels& labels, double value);
    const QByteArray& text() const { return text_; }

private:
    QByteArray text_;
};

} // namespace quelmar::metrics
