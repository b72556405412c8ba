// The reader thread of one claimed device. It reads input reports, keeps a
// copy of each for synchronous reads, and hands each one to the UI thread,
// waiting there until the handler has returned (or a stop is requested).
#pragma once

#include "devicelink/hid_backend.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace quelmar::devicelink {

class InputReader {
public:
    using Report = std::vector<std::uint8_t>;
    // Runs on the reader thread: must queue the report for the UI thread and
    // return at once. The UI side calls handOverDone(ticket) when finished.
    using HandOver = std::function<void(std::uint64_t ticket, Report report)>;
    // Runs on the reader thread after a poll that found no report.
    using Idle = std::function<void()>;

    // Reports kept for synchronous reads; older ones have reached the handler.
    static constexpr std::size_t kQueueLimit = 32;

    InputReader(std::shared_ptr<DeviceConnection> connection, HandOver handOver, Idle idle = {});
    ~InputReader(); // stop()
    InputReader(const InputReader&) = delete;
    InputReader& operator=(const InputReader&) = delete;

    // Ends the thread and joins it; a pending hand-over is abandoned. Call on
    // the UI thread. Idempotent.
    void stop();

    // The UI thread has finished with the report of `ticket`.
    void handOverDone(std::uint64_t ticket);

    // Forgets the reports kept for synchronous reads.
    void clearQueue();

    // UI thread: the oldest kept report, or the next one within `timeout`.
    // While the thread itself is not reading (it waits for a hand-over or has
    // ended) the connection is read directly, so a reply is not held up by a
    // report the UI thread has not taken yet.
    ReadResult takeReport(std::span<std::uint8_t> report, std::chrono::milliseconds timeout);

private:
    void run();
    bool connectionIdle() const; // call with mutex_ held

    std::shared_ptr<DeviceConnection> connection_;
    HandOver handOver_;
    Idle idle_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Report> queue_;
    std::uint64_t lastTicket_ = 0; // last report handed over
    std::uint64_t doneTicket_ = 0; // last report the UI thread finished with
    bool stopRequested_ = false;
    bool ended_ = false;

    std::thread thread_; // last: starts once everything above exists
};

} // namespace quelmar::devicelink
