/*
 * Drives one claim through a single-shot timer: each attempt either settles the outcome or arms
 * the next.
 */
#include "devicelink/claim_retry.h"

#include "core/timing.h"

#include <utility>

namespace quelmar::devicelink {

ClaimRetry::ClaimRetry(HidDeviceList& hid, DevicePtr dev, std::chrono::milliseconds retryDelay,
                       QObject* parent)
    : QObject(parent), hid_(hid), dev_(std::move(dev)) {
    timer_.setSingleShot(true);
    timer_.setInterval(retryDelay);
    connect(&timer_, &QTimer::timeout, this, &ClaimRetry::attempt);
}

void ClaimRetry::start(std::function<void(bool claimed)> done) {
    done_ = std::move(done);
    attempts_ = 0;
    attempt();
}

void ClaimRetry::cancel() {
    timer_.stop();
    done_ = nullptr;
}

void ClaimRetry::attempt() {
    // Claimed meanwhile by another walk of the same owner: that claim stands,
    // and this one has nothing left to do.
    if (attempts_ > 0 && dev_->isClaimed()) {
        auto done = std::exchange(done_, nullptr);
        if (done)
            done(false);
        return;
    }
    ++attempts_;
    // With kOpenRetries at 5, attempts 1 to 5 may rearm the timer and the sixth is final.
    const bool last = attempts_ > timing::kOpenRetries;
    const bool claimed = hid_.claim(dev_, last ? ClaimAttempt::Final : ClaimAttempt::WillRetry);
    // A failure of Gone or None ends the attempts early, without waiting out the remaining
    // retries.
    if (!claimed && !last && openMayPass(dev_->openFailure())) {
        timer_.start();
        return;
    }
    // Emptied before the call, since the callback may destroy this object or start it again.
    auto done = std::exchange(done_, nullptr);
    if (done)
        done(claimed);
}

} // namespace quelmar::devicelink
