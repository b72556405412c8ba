#include "update/waiting_copies.h"

#include "update/journal_file.h"

namespace quelmar::update {

WaitingCopies::WaitingCopies(KeepBlockJournal journal) : journal_(std::move(journal)) {}

std::optional<int> WaitingCopies::count() {
    bool missing = false;
    std::string error;
    const JournalFolder folder = JournalFolder::open(journal_.directory(), missing, error);
    if (!folder.isOpen()) {
        seen_.clear();
        return missing ? std::optional(0) : std::nullopt;
    }
    std::vector<QString> names;
    if (!folder.readNames(names, error))
        return std::nullopt;
    std::map<QString, bool> now;
    int waiting = 0;
    for (const QString& name : names) {
        if (journal_file::kindOf(name) != ListedEntry::Kind::SetAside)
            continue;
        const auto known = seen_.find(name);
        const bool waits =
            known != seen_.end()
                ? known->second
                : waitsForItsUnit(journal_file::listed(folder, name, ListedEntry::Kind::SetAside));
        now.emplace(name, waits);
        waiting += waits ? 1 : 0;
    }
    seen_ = std::move(now);
    return waiting;
}

} // namespace quelmar::update
