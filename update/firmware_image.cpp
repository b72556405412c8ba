#include "update/firmware_image.h"

#include "data/firmware_data.h"
#include "quelmar_config.h"

#include <QCryptographicHash>

#include <algorithm>
#include <numeric>

namespace quelmar::update {

namespace {

// The loader leaves the last three words alone.
constexpr std::size_t kScrambledWords = kFwSize / 2 - 3;

} // namespace

std::uint16_t imageChecksum(std::span<const std::uint8_t> image) {
    const std::uint32_t sum = std::accumulate(image.begin(), image.end(), std::uint32_t{0});
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

void scrambleImage(std::span<std::uint8_t> buf, std::uint16_t key) {
    const std::size_t words = std::min(kScrambledWords, buf.size() / 2);
    for (std::size_t j = 0; j < words; ++j) {
        const std::uint16_t word = static_cast<std::uint16_t>(buf[2 * j] | buf[2 * j + 1] << 8);
        // Skipping 0 and the key is what makes the transform its own inverse.
        if (word == 0 || word == key)
            continue;
        const std::uint16_t scrambled = word ^ key;
        buf[2 * j] = static_cast<std::uint8_t>(scrambled & 0xFF);
        buf[2 * j + 1] = static_cast<std::uint8_t>(scrambled >> 8);
    }
}

QString checksumText(std::uint16_t sum) {
    return QStringLiteral("%1").arg(sum, 4, 16, QLatin1Char('0')).toUpper();
}

QString imageVersionText(std::span<const std::uint8_t> buf) {
    const unsigned major = buf[kVersionOffset];
    const unsigned minor = buf[kVersionOffset + 1];
    return QStringLiteral("%1.%2")
        .arg(QString::number(major, 16).toUpper())
        .arg(minor, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString sha256Text(std::span<const std::uint8_t> image) {
    const QByteArrayView bytes(image.data(), static_cast<qsizetype>(image.size()));
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

ImageIntegrity checkImage(std::span<const std::uint8_t> image, const QString& expected) {
    return {expected, sha256Text(image)};
}

const ImageIntegrity& builtInImageIntegrity() {
    static const ImageIntegrity integrity =
        checkImage(data::FwImage, QString::fromLatin1(data::FwImageSha256));
    return integrity;
}

ImageInfo prepareImage(std::span<std::uint8_t, kFwSize> image, bool scramble) {
    std::copy(data::FwImage.begin(), data::FwImage.end(), image.begin());
    // The sum describes the image as built in, so it is taken before the transform.
    ImageInfo info{checksumText(imageChecksum(image)), {}, sha256Text(image)};
    if (scramble)
        scrambleImage(image, config::kScrambleKey);
    info.version = imageVersionText(image);
    return info;
}

} // namespace quelmar::update
