/*
 * Hands the encryption tick to the update code's prepareImage, then shows the checksum and version
 * it returns.
 */
#include "sequence/controls.h"

#include "update/firmware_image.h"

namespace quelmar::sequence {

void prepareImage(std::span<std::uint8_t, kFwSize> image, Controls& controls) {
    const update::ImageInfo info = update::prepareImage(image, controls.encryptionChecked());
    controls.setFirmwareInfo(info.checksum, info.version);
}

} // namespace quelmar::sequence
