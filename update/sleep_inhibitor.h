// Holds off sleep and shutdown while controllers are being updated: a cut in
// the middle of an erase or a write leaves a controller in its loader. The
// lock is logind's: Inhibit("sleep:shutdown", ...) over the system bus hands
// back a file descriptor, and the lock lasts while it stays open. The call is
// asked without waiting on the bus, so a slow bus never holds up an update;
// where logind cannot be reached the update goes on and `unavailable` is
// told once, with the bus's own error.
#pragma once

#include "update/sleep_refusal.h"

#include <QDBusError>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace quelmar::update {

class SleepInhibitor : public QObject {
    Q_OBJECT
public:
    // `who`: the program, as logind lists it.
    explicit SleepInhibitor(QString who, QObject* parent = nullptr);
    // Releases the lock.
    ~SleepInhibitor() override;

    // Holds the lock with a reason that names these ports; an empty list
    // releases it. A new list takes a new lock before the old one goes, so
    // there is no gap while units come and go.
    void hold(const QStringList& ports);
    // Whether logind has granted the lock now held.
    bool held() const { return lock_.isValid(); }

    // The reason given to logind for these ports.
    static QString reasonFor(const QStringList& ports);

    // Told once when the lock cannot be had.
    std::function<void(const SleepRefusal& why)> unavailable;

private:
    void ask(const QString& reason, int generation);
    void granted(int generation, const QDBusUnixFileDescriptor& fd);
    void refused(SleepRefusal::Kind kind, const QDBusError& error);

    QString who_;
    QStringList ports_;
    int generation_ = 0;     // of the last request
    int heldGeneration_ = 0; // of the lock held now
    QDBusUnixFileDescriptor lock_;
    bool told_ = false;
};

} // namespace quelmar::update
