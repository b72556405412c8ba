/*
 * Runs a thread that reads one device connection and passes each report on twice: a copy goes into
 * a bounded queue for takeReport, and the report itself goes to the hand-over callback with a
 * ticket. The thread then sleeps until handOverDone names that ticket or a stop is requested.
 * takeReport uses this pause to read the connection itself. The queue, tickets and flags share
 * mutex_, and wake_ signals their changes in both directions.
 */
#include "devicelink/input_reader.h"

#include "core/timing.h"

#include <algorithm>
#include <array>

namespace quelmar::devicelink {

namespace {
// Room for the largest report a high-speed interrupt endpoint can carry.
constexpr std::size_t kReadBufferSize = 1 + 1024;
} // namespace

InputReader::InputReader(std::shared_ptr<DeviceConnection> connection, HandOver handOver, Idle idle)
    : connection_(std::move(connection)), handOver_(std::move(handOver)), idle_(std::move(idle)),
      thread_([this] { run(); }) {}

InputReader::~InputReader() {
    stop();
}

void InputReader::stop() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void InputReader::handOverDone(std::uint64_t ticket) {
    {
        std::lock_guard lock(mutex_);
        // The maximum keeps a late, lower ticket from moving the mark back.
        doneTicket_ = std::max(doneTicket_, ticket);
    }
    wake_.notify_all();
}

void InputReader::clearQueue() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

bool InputReader::connectionIdle() const {
    // With ticket 5 handed over and 4 done, the thread will not read again before 5 is done.
    return ended_ || lastTicket_ > doneTicket_;
}

ReadResult InputReader::takeReport(std::span<std::uint8_t> report,
                                   std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    wake_.wait_until(lock, deadline, [this] { return !queue_.empty() || connectionIdle(); });
    // Kept reports go first, even when the connection is idle, so reports come out in the order
    // they arrived.
    if (!queue_.empty()) {
        const Report kept = std::move(queue_.front());
        queue_.pop_front();
        // A report longer than the caller's span is cut, and the rest is lost with the popped
        // entry.
        const std::size_t size = std::min(kept.size(), report.size());
        std::copy_n(kept.begin(), size, report.begin());
        return {ReadStatus::Data, size};
    }
    if (!connectionIdle())
        return {ReadStatus::TimedOut, 0};
    // Only the UI thread (this one) can end the hand-over wait, so the
    // connection stays ours until we return.
    lock.unlock();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Of a 100 ms timeout, 30 ms spent waiting above leave 70; a deadline already passed gives
    // zero, not a negative timeout.
    return connection_->read(report, std::max(left, std::chrono::milliseconds{0}));
}

void InputReader::run() {
    std::array<std::uint8_t, kReadBufferSize> buffer{};
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopRequested_)
                break;
        }
        // Bounded so a stop request is noticed without closing the device
        // under the read.
        const ReadResult result = connection_->read(buffer, timing::kReaderPoll);
        if (result.status == ReadStatus::TimedOut) {
            if (idle_)
                idle_();
            continue;
        }
        if (result.status != ReadStatus::Data)
            break;

        Report report(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(result.size));
        std::uint64_t ticket = 0;
        {
            std::lock_guard lock(mutex_);
            // A stop that came during the read drops this report before it gets a ticket.
            if (stopRequested_)
                break;
            if (queue_.size() == kQueueLimit)
                queue_.pop_front();
            queue_.push_back(report);
            // Counted before the callback runs, so the ticket is already pending when the UI
            // thread learns of it.
            ticket = ++lastTicket_;
        }
        wake_.notify_all();
        handOver_(ticket, std::move(report));

        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopRequested_ || doneTicket_ >= ticket; });
    }
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    wake_.notify_all();
}

} // namespace quelmar::devicelink
