// Linux device-change notices: a udev monitor for USB devices being added or
// removed, read through the Qt event loop.
#pragma once

#include <QObject>

#include <memory>

#include <QTimer>

struct udev;
struct udev_monitor;
class QSocketNotifier;

namespace quelmar::devicelink {

class UdevMonitor : public QObject {
    Q_OBJECT
public:
    // Null where udev is not running or the monitor cannot be set up.
    static std::unique_ptr<UdevMonitor> create();
    ~UdevMonitor() override;

signals:
    // A whole USB device came or went; said again once the device lists of
    // the libraries below have caught up.
    void usbDeviceChanged();

private:
    UdevMonitor(udev* context, udev_monitor* monitor);
    void drain();

    udev* context_;
    udev_monitor* monitor_;
    QSocketNotifier* notifier_;
    QTimer settle_;
};

} // namespace quelmar::devicelink
