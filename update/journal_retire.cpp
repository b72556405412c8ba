// Retiring the set-aside copies an update has made needless.
#include "update/journal_file.h"
#include "update/keep_block_journal.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmar::update {

namespace {

using journal_file::kRetiredFolder;

// Whether `listed` holds the bytes `bytes` of the unit `serial`: then that
// unit, verified with them at 0x3A00, holds them itself.
bool heldByUnit(const ListedEntry& listed, const std::string& serial,
                std::span<const std::uint8_t> bytes) {
    return waitsForItsUnit(listed) && listed.entry->serial == serial &&
           std::equal(bytes.begin(), bytes.end(), listed.entry->bytes.begin(),
                      listed.entry->bytes.end());
}

// Moves `name` of `from` into `to` under its own name (a count added when
// taken), never over another file.
bool moveInto(int from, int to, const QString& name, QString& movedAs) {
    const QByteArray source = QFile::encodeName(name);
    for (int n = 0; n < 100; ++n) {
        movedAs = n == 0 ? name : name + '.' + QString::number(n);
        if (::renameat2(from, source.constData(), to, QFile::encodeName(movedAs).constData(),
                        RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

} // namespace

std::vector<EntrySetAside> KeepBlockJournal::retire(const std::string& serial,
                                                    std::span<const std::uint8_t> bytes) const {
    std::vector<EntrySetAside> retired;
    // Without a serial number nothing tells that the unit is the copy's:
    // another unit may have been given those bytes by hand.
    if (serial.empty() || bytes.size() != kBlockSize)
        return retired;
    const int fd =
        ::open(QFile::encodeName(directory_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return retired;
    std::vector<std::string> names;
    std::string error;
    QStringList needless;
    if (journal_file::readNames(fd, names, error)) {
        for (const std::string& raw : names) {
            const QString name = QFile::decodeName(raw.c_str());
            if (journal_file::kindOf(name) == ListedEntry::Kind::SetAside &&
                heldByUnit(journal_file::listed(fd, name, ListedEntry::Kind::SetAside), serial,
                           bytes))
                needless << name;
        }
    }
    if (!needless.isEmpty()) {
        (void)::mkdirat(fd, QFile::encodeName(kRetiredFolder).constData(), 0777);
        const int to = journal_file::openFolder(fd, kRetiredFolder);
        for (const QString& name : needless) {
            QString movedAs;
            if (to >= 0 && moveInto(fd, to, name, movedAs))
                retired.push_back(
                    {directory_ + '/' + name, directory_ + '/' + kRetiredFolder + '/' + movedAs});
        }
        if (to >= 0)
            ::close(to);
    }
    ::close(fd);
    return retired;
}

} // namespace quelmar::update
