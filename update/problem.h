// Why an update, or one controller's part in a gang, did not go through.
// Each carries its data, never its words: every program words it itself.
#pragma once

namespace quelmar::update {

enum class Problem {
    None,
    // The exchanges with the loader.
    WriteFailed,          // a report did not go out
    ReleasedDuringWait,   // the device was let go while the update waited
    ShortReply,           // a reply of `count` bytes
    LoaderSilent,         // a read got nothing in kReadTimeout
    DeviceGone,           // unplugged
    ReadFailed,           // a read failed otherwise
    UnaskedReports,       // more stale reports before a READ than a loader sends
    NoEcho,               // nothing at all within kEchoWindow of WRITE
    Mismatch,             // verify: a byte read back differs from the image
    KeepBlockReadsDiffer, // no two READs of the keep block agreed
    // The journal: `detail` says which file and why.
    JournalFolderUnusable, // `detail` is the folder
    EntryNotSetAside,
    ErasedBesideUnreadableEntry, // `detail` is where the entry was set aside
    JournalNotWritten,
    KeepBlockNotErased, // bytes were named to write back, but the block holds its own
    // The named bytes were read from a loader of other IDs: `detail` gives
    // both ("3A52:B116, not 3A52:B115").
    NamedBlockOtherLoader,
    // The gang's own, around the loader's phases.
    NoLoader,       // the controller did not restart into its loader in time
    OtherVersion,   // it came back with a version other than the image's
    GoneBeforeOpen, // unplugged before it could be opened
    CannotOpen,     // present but cannot be opened
    Busy,           // held by another program: `detail` names it where that can be found out
};

} // namespace quelmar::update
