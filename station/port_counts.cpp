#include "station/port_counts.h"

#include "station/station_model.h"

#include <algorithm>

namespace quelmar::station {

std::pair<int, bool> PortCounts::placeOf(const std::string& port) const {
    const auto pos = std::lower_bound(
        rows_.begin(), rows_.end(), port,
        [](const PortCount& row, const std::string& p) { return portBefore(row.port, p); });
    return {static_cast<int>(pos - rows_.begin()), pos == rows_.end() || pos->port != port};
}

int PortCounts::indexOf(const std::string& port) const {
    const auto [index, isNew] = placeOf(port);
    return isNew ? -1 : index;
}

int PortCounts::add(const std::string& port, update::Outcome outcome) {
    const auto [index, isNew] = placeOf(port);
    if (isNew)
        rows_.insert(rows_.begin() + index, PortCount{port, {}});
    rows_[static_cast<std::size_t>(index)].tally.add(outcome);
    return index;
}

std::vector<std::pair<std::string, update::Tally>> PortCounts::byPort() const {
    std::vector<std::pair<std::string, update::Tally>> out;
    out.reserve(rows_.size());
    for (const PortCount& row : rows_)
        out.emplace_back(row.port, row.tally);
    return out;
}

} // namespace quelmar::station
