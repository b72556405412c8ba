/*
 * Queues callables from other threads and runs them on the mailbox's own thread, woken through an
 * eventfd that the Qt event loop watches.
 */
#include "devicelink/mailbox.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace quelmar::devicelink {

Mailbox::Mailbox(QObject* parent) : QObject(parent) {
    fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd_ < 0)
        qFatal("eventfd: cannot hand work to the main thread");
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { deliver(); });
}

Mailbox::~Mailbox() {
    // The notifier must go before the descriptor it watches is closed.
    notifier_.reset();
    ::close(fd_);
}

void Mailbox::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    const std::uint64_t one = 1;
    (void)!::write(fd_, &one, sizeof one);
}

void Mailbox::deliver() {
    // Resetting the counter before taking the queue means that work posted in between triggers
    // another delivery.
    std::uint64_t count = 0;
    (void)!::read(fd_, &count, sizeof count);
    std::deque<std::function<void()>> taken;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that work runs unlocked and may itself post.
        taken.swap(queue_);
    }
    for (auto& work : taken)
        work();
}

} // namespace quelmar::devicelink
