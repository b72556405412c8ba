/*
 * Keeps one logind lock in step with the ports last passed to hold(). A changed list raises the
 * generation and goes out through ask(); the answer comes later from the event loop and ends in
 * granted() or refused(). The generation sent along with a request decides whether its answer may
 * still become the lock.
 */
#include "update/sleep_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace quelmar::update {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");

} // namespace

SleepInhibitor::SleepInhibitor(QString who, QObject* parent)
    : QObject(parent), who_(std::move(who)) {}

SleepInhibitor::~SleepInhibitor() = default; // lock_ closes its descriptor

QString SleepInhibitor::reasonFor(const QStringList& ports) {
    return ports.size() == 1 ? QStringLiteral("Updating the controller firmware at USB port %1")
                                   .arg(ports.front())
                             : QStringLiteral("Updating the controller firmware at USB ports %1")
                                   .arg(ports.join(QStringLiteral(", ")));
}

void SleepInhibitor::hold(const QStringList& ports) {
    // A repeated list sends nothing, even if its request was refused; the same ports in another
    // order count as a new list.
    if (ports == ports_)
        return;
    ports_ = ports;
    ++generation_;
    if (ports_.isEmpty()) {
        // A request still on its way is dropped when its answer comes.
        lock_ = QDBusUnixFileDescriptor();
        // Marks earlier requests as outdated: with request 1 pending, a release sets both counters
        // to 2, so answer 1 is dropped even if a new hold() has already asked as 3.
        heldGeneration_ = generation_;
        return;
    }
    ask(reasonFor(ports_), generation_);
}

void SleepInhibitor::ask(const QString& reason, int generation) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        refused(SleepRefusal::Kind::NoSystemBus, bus.lastError());
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:shutdown") << who_ << reason << QStringLiteral("block");
    // The inhibitor is both parent and connection context, so the handler cannot run once it is
    // destroyed.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
                if (reply.isError())
                    refused(SleepRefusal::Kind::Refused, reply.error());
                else
                    granted(generation, reply.value());
            });
}

void SleepInhibitor::granted(int generation, const QDBusUnixFileDescriptor& fd) {
    // An answer older than the lock held, or one that came after the last
    // unit ended, is closed as it goes out of scope here.
    if (ports_.isEmpty() || generation < heldGeneration_)
        return;
    // With 1 and 2 pending, answer 1 serves until 2 replaces it; had 2 come first, 1 < 2 drops it.
    heldGeneration_ = generation;
    lock_ = fd; // the older lock, if any, closes now
}

void SleepInhibitor::refused(SleepRefusal::Kind kind, const QDBusError& error) {
    if (told_)
        return;
    // Set before the callback runs and never cleared, so later failures of either kind stay
    // silent.
    told_ = true;
    if (unavailable)
        unavailable({kind, error.name(), error.message()});
}

} // namespace quelmar::update
