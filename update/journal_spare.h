// Which of the journal's entries an update's prune leaves where they are,
// and the prune itself. An entry is old after timing::kJournalMaxAge, but a
// controller may sit in its loader for longer, and its entry is then all
// that holds its bytes: every controller present is spared, every unit
// under way, and every port another program holds, present here or not.
#pragma once

#include "core/port_key.h"
#include "devicelink/hid_device.h"
#include "update/controller_identity.h"
#include "update/keep_block_journal.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace quelmar::update {

class JournalSpare {
public:
    // Starts with every port whose lock is held now, by any program.
    JournalSpare();

    void add(const core::PortKey& port);
    // Every controller among `listed`, in any of its identities.
    void addControllers(const std::vector<devicelink::DevicePtr>& listed, const ControllerIds& ids);

    // The spared entries' names (core::PortKey::fileName).
    const std::set<std::string>& names() const { return names_; }

private:
    std::set<std::string> names_;
};

// Sets aside the journal's old entries but the spared ones, and says so in
// a NOTE line of `device` (the controller whose update is starting) for each.
void pruneJournal(const KeepBlockJournal& journal, std::int64_t now, const JournalSpare& spare,
                  const devicelink::DeviceInfo& device);

} // namespace quelmar::update
