#include "devicelink/mailbox.h"

#include <QSocketNotifier>

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace quelmar::devicelink {

Mailbox::Mailbox(QObject* parent) : QObject(parent) {
    const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd < 0)
        qFatal("eventfd: cannot hand work to the main thread");
    wake_ = fd;
    auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, [this] { deliver(); });
    notifier_ = std::move(notifier);
}

Mailbox::~Mailbox() {
    notifier_.reset();
    ::close(static_cast<int>(wake_));
}

void Mailbox::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    const std::uint64_t one = 1;
    (void)!::write(static_cast<int>(wake_), &one, sizeof one);
}

void Mailbox::deliver() {
    std::uint64_t count = 0;
    (void)!::read(static_cast<int>(wake_), &count, sizeof count);
    std::deque<std::function<void()>> taken;
    {
        std::lock_guard lock(mutex_);
        taken.swap(queue_);
    }
    for (auto& work : taken)
        work();
}

} // namespace quelmar::devicelink
