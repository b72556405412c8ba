#include "update/controller_identity.h"

namespace quelmar::update {

std::optional<QString> versionFromText(const std::string& text) {
    // Index 13 is the last one read, so 14 characters are the least that will do; "1", "0", "5"
    // from index 11 give "1.05".
    if (text.size() <= 13)
        return std::nullopt;
    return QString::fromLatin1(&text[11], 1) + QLatin1Char('.') + QString::fromLatin1(&text[12], 2);
}

QString readVersion(devicelink::HidDevice& dev) {
    return versionFromText(dev.indexedString(kVersionStringIndex)).value_or(QStringLiteral("?"));
}

void requestLoader(devicelink::HidDevice& dev) {
    (void)dev.indexedString(kEnterLoaderStringIndex);
}

QString hex4(unsigned value) {
    return QStringLiteral("%1").arg(value, 4, 16, QChar('0')).toUpper();
}

QString idText(const devicelink::HidDevice& dev) {
    return hex4(dev.vendorId()) + QLatin1Char(':') + hex4(dev.productId());
}

core::PortKey portKeyOf(const devicelink::DeviceInfo& info) {
    return {info.port, info.path};
}

std::string portOf(const devicelink::HidDevice& dev) {
    return portKeyOf(dev.info()).text();
}

} // namespace quelmar::update
