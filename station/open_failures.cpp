#include "station/open_failures.h"

#include <algorithm>

namespace quelmar::station {

using update::Outcome;

bool needsAHand(Outcome outcome) {
    switch (outcome) {
    case Outcome::Ok:
    case Outcome::UpToDate:
        return false;
    case Outcome::Failed:
    case Outcome::NotBack:
    case Outcome::NoAccess:
    case Outcome::KeepBlockMissing:
    case Outcome::Busy:
        return true;
    }
    return true;
}

OpenFailures::OpenFailures(QObject* parent) : QObject(parent) {}

int OpenFailures::countOn(const std::string& port) const {
    const auto it = perPort_.find(port);
    return it == perPort_.end() ? 0 : it->second;
}

const OpenFailure* OpenFailures::latestOn(const std::string& port) const {
    if (countOn(port) == 0)
        return nullptr;
    const auto it = std::find_if(open_.rbegin(), open_.rend(),
                                 [&port](const OpenFailure& f) { return f.result.port == port; });
    return it == open_.rend() ? nullptr : &*it;
}

bool OpenFailures::take(const update::UnitResult& result, const QDateTime& time) {
    if (!needsAHand(result.outcome))
        return false;
    const int row = count();
    emit aboutToOpen(row);
    open_.push_back(OpenFailure{nextId_++, time, result});
    ++perPort_[result.port];
    emit opened(row);
    emit portChanged(result.port);
    return true;
}

void OpenFailures::remove(std::size_t row) {
    const std::string port = open_[row].result.port;
    emit aboutToAcknowledge(static_cast<int>(row));
    open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(row));
    if (--perPort_[port] == 0)
        perPort_.erase(port);
    emit acknowledgedRow(static_cast<int>(row));
}

bool OpenFailures::acknowledge(std::uint64_t id) {
    const auto it =
        std::find_if(open_.begin(), open_.end(), [id](const OpenFailure& f) { return f.id == id; });
    if (it == open_.end())
        return false;
    const std::string port = it->result.port;
    remove(static_cast<std::size_t>(it - open_.begin()));
    emit acknowledged(port, 1);
    emit portChanged(port);
    return true;
}

int OpenFailures::acknowledgePort(const std::string& port) {
    int howMany = 0;
    // From the newest down, so that each row removed leaves those before it.
    for (std::size_t row = open_.size(); row-- > 0;) {
        if (open_[row].result.port == port) {
            remove(row);
            ++howMany;
        }
    }
    if (howMany > 0) {
        emit acknowledged(port, howMany);
        emit portChanged(port);
    }
    return howMany;
}

} // namespace quelmar::station
