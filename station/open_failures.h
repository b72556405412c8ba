// The results that need a hand and that nobody has acknowledged yet. On a
// line the next controller takes a failed unit's tile within a second, so a
// failure stays here, and flagged on its port, until the operator says it
// was seen; a new unit on that port leaves it open.
#pragma once

#include "update/gang_observer.h"

#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quelmar::station {

// Failed, keep block missing, did not come back, not opened, busy: each
// result someone has to take in hand.
bool needsAHand(update::Outcome outcome);

struct OpenFailure {
    std::uint64_t id = 0; // one per failure of the session, counting up
    QDateTime time;       // UTC, when the result came
    update::UnitResult result;
};

class OpenFailures : public QObject {
    Q_OBJECT
public:
    explicit OpenFailures(QObject* parent = nullptr);

    // Oldest first.
    const std::vector<OpenFailure>& list() const { return open_; }
    int count() const { return static_cast<int>(open_.size()); }
    int countOn(const std::string& port) const;
    // The newest open failure of `port`; nullptr when none is open.
    const OpenFailure* latestOn(const std::string& port) const;

    // Opens a failure for `result` when it needs a hand; whether it did.
    bool take(const update::UnitResult& result, const QDateTime& time);
    // Acknowledges the failure `id`; false when none is open under it.
    bool acknowledge(std::uint64_t id);
    // Acknowledges every open failure of `port`; how many there were.
    int acknowledgePort(const std::string& port);

signals:
    // A failure is about to be appended at `row`, and has been.
    void aboutToOpen(int row);
    void opened(int row);
    // The failure at `row` is about to go, and has gone.
    void aboutToAcknowledge(int row);
    void acknowledgedRow(int row);
    // Once for each acknowledgement asked for: `howMany` of `port`'s went.
    void acknowledged(const std::string& port, int howMany);
    // The open failures of `port` changed.
    void portChanged(const std::string& port);

private:
    void remove(std::size_t row);

    std::vector<OpenFailure> open_;
    std::map<std::string, int> perPort_;
    std::uint64_t nextId_ = 1;
};

} // namespace quelmar::station
