// A results file named with --keep-block-for --records, collected from any
// station: whatever its lines hold, the search ends without harm, and what
// it finds is a block of the serial number asked for that is not erased. A
// keep block record that is read is written back as one that reads the same.
#include "fuzz/fuzz_input.h"
#include "update/keep_block_search.h"
#include "update/result_record.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <unistd.h>

#include <cstdint>
#include <string>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::fuzz;

namespace {

bool same(const JournalEntry& a, const JournalEntry& b) {
    return a.serial == b.serial && a.vendorId == b.vendorId && a.productId == b.productId &&
           a.savedAt == b.savedAt && a.bytes == b.bytes;
}

// One file for the whole run, rewritten for each input, removed at its end.
struct RecordsFile {
    QString path =
        QDir::tempPath() + QStringLiteral("/fuzz-results-records-%1.jsonl").arg(::getpid());
    ~RecordsFile() { QFile::remove(path); }
};

const QString& recordsPath() {
    static const RecordsFile file;
    return file.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QJsonDocument line = QJsonDocument::fromJson(text);
    if (const auto entry = keepBlockOfRecord(line.object().value(QStringLiteral("keep_block")))) {
        const auto again = keepBlockOfRecord(keepBlockRecord(*entry));
        require(again && same(*entry, *again), "a keep block read does not read back the same");
    }

    QFile file(recordsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(text);
    file.close();
    const std::string serial = "QD115-SN-00317429";
    const KeepBlockSearch search =
        findKeepBlock(serial, KeepBlockJournal(QStringLiteral("/nonexistent")), {recordsPath()});
    require(search.result != KeepBlockSearch::Result::FileUnusable, "a regular file was refused");
    if (search.result == KeepBlockSearch::Result::Found) {
        require(search.blocks.size() == 1, "one block found, but not one kept");
        require(search.blocks.front().entry.serial == serial, "a block of another serial found");
        require(!isErased(search.blocks.front().entry.bytes), "an erased block found");
    }
    return 0;
}
