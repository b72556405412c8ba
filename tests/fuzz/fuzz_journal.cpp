// The keep-block journal's entry file, which outlives the program and may be
// damaged: any text parses or is refused without harm; what parses is
// written back as text that parses to the same entry; and every entry,
// whatever its fields, is written as text that parses back to it.
#include "fuzz/fuzz_input.h"
#include "update/keep_block_journal.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::fuzz;

namespace {

// The port is kept under its file name's key; the rest as it was.
bool sameAfterFormat(const JournalEntry& written, const JournalEntry& read) {
    return read.port == KeepBlockJournal::keyOf(written.port) &&
           read.vendorId == written.vendorId && read.productId == written.productId &&
           read.savedAt == written.savedAt && read.bytes == written.bytes;
}

void roundTrip(const JournalEntry& entry, const char* what) {
    const auto read = KeepBlockJournal::parse(KeepBlockJournal::format(entry));
    require(read && sameAfterFormat(entry, *read), what);
}

JournalEntry entryFrom(FuzzInput& in) {
    JournalEntry entry;
    entry.vendorId = in.word();
    entry.productId = in.word();
    std::uint64_t saved = 0;
    for (int i = 0; i < 8; ++i)
        saved = saved << 8 | in.byte();
    entry.savedAt = static_cast<std::int64_t>(saved);
    const auto bytes = in.bytes(entry.bytes.size());
    std::copy(bytes.begin(), bytes.end(), entry.bytes.begin());
    entry.port = in.rest();
    return entry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto entry = KeepBlockJournal::parse(text))
        roundTrip(*entry, "a parsed entry does not parse back after it is written");
    FuzzInput in(data, size);
    roundTrip(entryFrom(in), "a written entry does not parse back");
    return 0;
}
