#include "update/waiting_copies.h"

#include "update/journal_file.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace quelmar::update {

WaitingCopies::WaitingCopies(KeepBlockJournal journal) : journal_(std::move(journal)) {}

std::optional<int> WaitingCopies::count() {
    const int fd = ::open(QFile::encodeName(journal_.directory()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        seen_.clear();
        return errno == ENOENT ? std::optional(0) : std::nullopt;
    }
    std::vector<std::string> names;
    std::string error;
    if (!journal_file::readNames(fd, names, error)) {
        ::close(fd);
        return std::nullopt;
    }
    std::map<QString, bool> now;
    int waiting = 0;
    for (const std::string& raw : names) {
        const QString name = QFile::decodeName(raw.c_str());
        if (journal_file::kindOf(name) != ListedEntry::Kind::SetAside)
            continue;
        const auto known = seen_.find(name);
        const bool waits =
            known != seen_.end()
                ? known->second
                : waitsForItsUnit(journal_file::listed(fd, name, ListedEntry::Kind::SetAside));
        now.emplace(name, waits);
        waiting += waits ? 1 : 0;
    }
    ::close(fd);
    seen_ = std::move(now);
    return waiting;
}

} // namespace quelmar::update
