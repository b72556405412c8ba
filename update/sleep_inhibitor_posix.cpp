#include "update/sleep_inhibitor.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>

namespace quelmar::update {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");

SleepRefusal refusalOf(SleepRefusal::Kind kind, const QDBusError& error) {
    return {kind, error.name(), error.message()};
}

} // namespace

// The lock is the descriptor logind hands back, held while it is open.
struct SleepInhibitor::Lock {
    QDBusUnixFileDescriptor fd;
};

SleepInhibitor::SleepInhibitor(QString who, QObject* parent)
    : QObject(parent), who_(std::move(who)), lock_(std::make_unique<Lock>()) {}

SleepInhibitor::~SleepInhibitor() = default; // lock_ closes its descriptor

bool SleepInhibitor::held() const {
    return lock_->fd.isValid();
}

void SleepInhibitor::hold(const QStringList& ports) {
    if (ports == ports_)
        return;
    ports_ = ports;
    ++generation_;
    if (ports_.isEmpty()) {
        // A request still on its way is dropped when its answer comes.
        lock_->fd = QDBusUnixFileDescriptor();
        heldGeneration_ = generation_;
        return;
    }
    ask(reasonFor(ports_), generation_);
}

void SleepInhibitor::ask(const QString& reason, int generation) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        refused(refusalOf(SleepRefusal::Kind::NoSystemBus, bus.lastError()));
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:shutdown") << who_ << reason << QStringLiteral("block");
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
                if (reply.isError()) {
                    refused(refusalOf(SleepRefusal::Kind::Refused, reply.error()));
                    return;
                }
                // An answer older than the lock held, or one that came after
                // the last unit ended, is closed as it goes out of scope here.
                if (ports_.isEmpty() || generation < heldGeneration_)
                    return;
                heldGeneration_ = generation;
                lock_->fd = reply.value(); // the older lock, if any, closes now
            });
}

} // namespace quelmar::update
