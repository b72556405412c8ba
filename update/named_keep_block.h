// Bytes a user named to write onto a keep block that reads erased, in place
// of any journal entry, and where they came from.
#pragma once

#include "update/keep_block_journal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace quelmar::update {

struct NamedKeepBlock {
    KeepBlockBytes bytes{};
    // The unit's serial number as their source gives it; empty when unknown.
    // Saved with the port's entry when the loader lists none.
    std::string serial;
    // The journal file (a name within its folder) they were read from, which
    // stays as it is; empty when they came from elsewhere.
    std::string journalFile;
    // The IDs of the loader they were read from, which must be the one's
    // they go onto; unset: not checked.
    std::optional<std::pair<std::uint16_t, std::uint16_t>> loader;
};

} // namespace quelmar::update
