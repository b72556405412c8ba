// A claim retried from a timer by the thread that owns the event loop. A
// device is often announced before udev has applied its permissions, so an
// open refused for a reason that can pass is tried again a few times; the
// event loop runs on between attempts, so the other devices' events (another
// controller restarting into its loader) are handled meanwhile.
#pragma once

#include "devicelink/hid_device_list.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace quelmar::devicelink {

class ClaimRetry : public QObject {
    Q_OBJECT
public:
    // `retryDelay` between attempts; the number of attempts is fixed
    // (timing::kOpenRetries after the first).
    ClaimRetry(HidDeviceList& hid, DevicePtr dev, std::chrono::milliseconds retryDelay,
               QObject* parent = nullptr);

    // Makes the first attempt now. `done` is called once with the outcome:
    // inside start() when the first attempt settles it, otherwise from the
    // timer. It may destroy this object; nothing here is touched after it.
    void start(std::function<void(bool claimed)> done);
    // No more attempts; `done` is not called.
    void cancel();

    int attempts() const { return attempts_; }
    const DevicePtr& device() const { return dev_; }

private:
    void attempt();

    HidDeviceList& hid_;
    DevicePtr dev_;
    QTimer timer_;
    std::function<void(bool claimed)> done_;
    int attempts_ = 0;
};

} // namespace quelmar::devicelink
