/*
 * Reads the encryption tick once, hands it to the update code, and shows the returned checksum and
 * version.
 */
#include "sequence/window_view.h"

#include "update/firmware_image.h"

namespace quelmar::sequence {

void prepareImage(std::span<std::uint8_t, kFwSize> image, WindowView& view) {
    const update::ImageInfo info = update::prepareImage(image, view.encryptionChecked());
    view.setFirmwareInfo(info.checksum, info.version);
}

} // namespace quelmar::sequence
