// Something an update did that the user should know and that is no failure.
#pragma once

#include <QString>

namespace quelmar::update {

struct Notice {
    enum class Kind {
        KeepBlockRestored,      // an erased keep block was written back from the journal
        KeepBlockErasedNoEntry, // erased, with no entry of this unit: written as read, missing
        EntrySetAside,          // the port's journal entry moved to `keptAs`, for `why`
        LeftAlone,              // the controller already runs `version`
        CopyRetired, // a set-aside copy of the bytes verified on this unit moved to `keptAs`
    };
    // Why an entry was set aside.
    enum class Why {
        None,
        EntryUnreadable,
        EntryFromOtherLoader,
        KeepBlockDiffers,
        EntryOfOtherSerial, // the port's entry was saved from a unit of another serial number
        OtherBytesNamed,    // the port's entry holds other bytes than those named to write
    };

    Kind kind = Kind::KeepBlockRestored;
    Why why = Why::None;
    QString keptAs;
    QString version;

    bool operator==(const Notice&) const = default;
};

} // namespace quelmar::update
