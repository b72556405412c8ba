// The --metrics [ADDRESS:]PORT option of the line programs (the station and
// `update --loop`): where the Prometheus metrics are served. Only parsed
// here; metrics/ listens.
#pragma once

#include <QString>

#include <cstdint>

namespace quelmar::launch {

struct MetricsAddress {
    QString host = QStringLiteral("127.0.0.1"); // an IP address; loopback unless given
    std::uint16_t port = 0;

    // As a URL's authority shows it: "127.0.0.1:9100", "[::1]:9100".
    QString text() const;
};

// What --metrics says its value takes, for help texts.
QString metricsHelp();

// Reads `value` into `address`; the sentence that says what is wrong (no
// full stop) when it cannot.
bool parseMetricsAddress(const QString& value, MetricsAddress& address, QString& error);

} // namespace quelmar::launch
