#include "devicelink/mailbox.h"

#include <QWinEventNotifier>

#include <windows.h>

namespace quelmar::devicelink {

namespace {

HANDLE eventOf(std::intptr_t wake) {
    return reinterpret_cast<HANDLE>(wake);
}

} // namespace

Mailbox::Mailbox(QObject* parent) : QObject(parent) {
    // Auto-reset: a wake is taken as the notifier fires; posts made while
    // work runs set it again.
    const HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!event)
        qFatal("CreateEvent: cannot hand work to the main thread");
    wake_ = reinterpret_cast<std::intptr_t>(event);
    auto notifier = std::make_unique<QWinEventNotifier>(event);
    connect(notifier.get(), &QWinEventNotifier::activated, this, [this] { deliver(); });
    notifier_ = std::move(notifier);
}

Mailbox::~Mailbox() {
    notifier_.reset();
    ::CloseHandle(eventOf(wake_));
}

void Mailbox::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    ::SetEvent(eventOf(wake_));
}

void Mailbox::deliver() {
    std::deque<std::function<void()>> taken;
    {
        std::lock_guard lock(mutex_);
        taken.swap(queue_);
    }
    for (auto& work : taken)
        work();
}

} // namespace quelmar::devicelink
