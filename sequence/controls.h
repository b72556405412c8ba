// What the window's sequence needs of the window: OperationHost (progress,
// stage text, paced waits) and the rest of the main window. TForm1
// implements it with widgets, tests with plain fields. Names follow the
// window's controls.
#pragma once

#include "core/firmware_layout.h"
#include "update/operation_host.h"

#include <QString>

#include <cstdint>
#include <span>

namespace quelmar::sequence {

// Shape1 and lConnect: black for none, blue for a normal-mode device, red for
// a loader-mode device.
enum class Lamp { None, Normal, Loader };

class Controls : public update::OperationHost {
public:
    // Shape1's fill and lConnect's text, coloured like the lamp.
    virtual void setConnection(Lamp lamp, const QString& text) = 0;
    // DeviceStauts: "ONLINE" in green or "OFFLINE" in red.
    virtual void setDeviceStatus(bool online) = 0;
    // BeginISP (DOWNLOAD).
    virtual void setDownloadEnabled(bool enabled) = 0;
    virtual void setProductId(const QString& text) = 0;     // Edit3
    virtual void setDeviceVersion(const QString& text) = 0; // DevVer
    virtual void setFirmwareInfo(const QString& checksum,
                                 const QString& version) = 0; // Label7, ISPVer

    // ProgressBar1's range as last set.
    virtual int progressMin() const = 0;
    virtual int progressMax() const = 0;

    // Edit2: the vendor-ID field of the override.
    virtual QString vidText() const = 0;
    virtual void setVidText(const QString& text) = 0;
    // CheckBox1 ("Encryption").
    virtual bool encryptionChecked() const = 0;

    // Handles the messages waiting in the queue, then returns.
    virtual void processPendingMessages() = 0;
    // Modal box with one OK button, captioned with the application title.
    virtual void showMessage(const QString& text) = 0;
    // The framework's error box (for files that cannot be written).
    virtual void showError(const QString& text) = 0;
};

// The built-in image into `image`, transformed when CheckBox1 is ticked, and
// shown in the window.
void prepareImage(std::span<std::uint8_t, kFwSize> image, Controls& controls);

} // namespace quelmar::sequence
