// The shift's results per USB port: a port whose yield falls behind the
// others' points at its socket or cable rather than at the controllers.
#pragma once

#include "update/tally.h"

#include <string>
#include <utility>
#include <vector>

namespace quelmar::station {

struct PortCount {
    std::string port;
    update::Tally tally;
};

class PortCounts {
public:
    // In port order.
    const std::vector<PortCount>& rows() const { return rows_; }
    // The row of `port`, or -1 before its first result.
    int indexOf(const std::string& port) const;
    // The row `port`'s next result goes to, and whether it would be new.
    std::pair<int, bool> placeOf(const std::string& port) const;

    // Counts one result of `port`; returns its row.
    int add(const std::string& port, update::Outcome outcome);
    void clear() { rows_.clear(); }

    // As a shift's record lists them.
    std::vector<std::pair<std::string, update::Tally>> byPort() const;

private:
    std::vector<PortCount> rows_;
};

} // namespace quelmar::station
