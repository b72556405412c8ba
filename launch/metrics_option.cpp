#include "launch/metrics_option.h"

#include <QCoreApplication>
#include <QHostAddress>

#include <algorithm>

namespace quelmar::launch {

namespace {

bool isDecimal(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

} // namespace

QString MetricsAddress::text() const {
    const QString shown = host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host;
    return QStringLiteral("%1:%2").arg(shown).arg(port);
}

QString metricsHelp() {
    return QCoreApplication::translate(
        "launch/metrics_option",
        "Serve Prometheus metrics on http://ADDRESS:PORT/metrics; ADDRESS is "
        "an IP address (default 127.0.0.1, loopback only).");
}

bool parseMetricsAddress(const QString& value, MetricsAddress& address, QString& error) {
    error = QCoreApplication::translate(
                "launch/metrics_option",
                "--metrics takes [ADDRESS:]PORT: a port from 1 to 65535, after an IP "
                "address such as 0.0.0.0 or [::1] where one is given, not '%1'")
                .arg(value);
    QString host = QStringLiteral("127.0.0.1");
    QString port = value;
    if (value.startsWith(QLatin1Char('['))) {
        // An IPv6 address, in brackets as in a URL.
        const qsizetype close = value.indexOf(QStringLiteral("]:"));
        if (close < 0)
            return false;
        host = value.mid(1, close - 1);
        port = value.mid(close + 2);
        QHostAddress parsed;
        if (!parsed.setAddress(host) || parsed.protocol() != QAbstractSocket::IPv6Protocol)
            return false;
        host = parsed.toString();
    } else if (const qsizetype colon = value.lastIndexOf(QLatin1Char(':')); colon >= 0) {
        host = value.left(colon);
        port = value.mid(colon + 1);
        // Four numbers: the resolver's shorthands ("1.2.3") read as other addresses.
        QHostAddress parsed;
        if (host.count(QLatin1Char('.')) != 3 || !parsed.setAddress(host) ||
            parsed.protocol() != QAbstractSocket::IPv4Protocol)
            return false;
        host = parsed.toString();
    }
    bool ok = isDecimal(port) && port.size() <= 5;
    const uint number = ok ? port.toUInt(&ok) : 0;
    if (!ok || number < 1 || number > 65535)
        return false;
    address.host = host;
    address.port = static_cast<std::uint16_t>(number);
    error.clear();
    return true;
}

} // namespace quelmar::launch
