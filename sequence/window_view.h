// What the window's sequence needs of the window: its stage text, progress
// bar, paced waits and the rest of the main window. TForm1 implements it
// with widgets, tests with plain fields. Names follow the window's widgets.
#pragma once

#include "core/firmware_layout.h"

#include <QString>

#include <cstdint>
#include <span>

namespace quelmar::sequence {

// Shape1 and lConnect: black for none, blue for a normal-mode device, red for
// a loader-mode device.
enum class Lamp { None, Normal, Loader };

class WindowView {
public:
    virtual ~WindowView() = default;

    virtual void setStage(const QString& text) = 0; // Label4
    // ProgressBar1. A position outside Min..Max shows as the nearer end.
    virtual void setProgressMax(int max) = 0;
    virtual void setProgressMin(int min) = 0;
    virtual void setProgress(int position) = 0;
    // The interval of the following waits.
    virtual void setTickInterval(int ms) = 0;
    // One interval, while the window keeps handling messages.
    virtual void waitTick() = 0;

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
void prepareImage(std::span<std::uint8_t, kFwSize> image, WindowView& view);

} // namespace quelmar::sequence
