#include "update/journal_spare.h"

#include "core/port_lock.h"
#include "update/trace_record.h"

namespace quelmar::update {

JournalSpare::JournalSpare() {
    for (const std::string& name : core::portLocksHeld())
        names_.insert(name);
}

void JournalSpare::add(const core::PortKey& port) {
    names_.insert(port.fileName());
}

void JournalSpare::addControllers(const std::vector<devicelink::DevicePtr>& listed,
                                  const ControllerIds& ids) {
    // A device gone from the list may be a controller restarting: spared
    // all the same, as sparing one too many costs nothing.
    for (const devicelink::DevicePtr& dev : listed) {
        if (dev && ids.isController(*dev))
            add(portKeyOf(dev->info()));
    }
}

void pruneJournal(const KeepBlockJournal& journal, std::int64_t now, const JournalSpare& spare,
                  const devicelink::DeviceInfo& device) {
    for (const EntrySetAside& moved : journal.prune(now, spare.names()))
        traceOldEntrySetAside(device, moved.from, moved.keptAs);
}

} // namespace quelmar::update
