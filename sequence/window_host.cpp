#include "sequence/window_host.h"

#include "core/firmware_layout.h"

namespace quelmar::sequence {

using update::Phase;

namespace {

constexpr int kFirst = static_cast<int>(kProgStart);
constexpr int kLast = static_cast<int>(kProgEnd) - 1;

// Takes a count of finished blocks, not an index: 0 gives kFirst, 3 gives kFirst + 3 * kBlockSize.
int blocksFrom(int done) {
    return kFirst + done * static_cast<int>(kBlockSize);
}

} // namespace

void WindowHost::phaseStarted(Phase phase) {
    switch (phase) {
    case Phase::Erase:
        view_.setStage(QStringLiteral("Erasing......"));
        view_.setProgressMax(kLast);
        view_.setProgressMin(kFirst);
        view_.setProgress(kFirst);
        break;
    case Phase::Write:
        view_.setStage(QStringLiteral("Write..."));
        view_.setProgress(kFirst);
        break;
    case Phase::Verify:
        view_.setStage(QStringLiteral("Verify..."));
        view_.setProgress(kFirst);
        break;
    case Phase::Dump:
        view_.setProgress(kFirst);
        break;
    // Caption and bar stay as the previous phase left them. With no default label, compilers can
    // warn about an unlisted Phase.
    case Phase::KeepBlock:
    case Phase::Echo:
    case Phase::Data:
    case Phase::Reset:
    case Phase::Restart:
        break;
    }
}

void WindowHost::progressed(const update::Progress& progress) {
    switch (progress.phase) {
    case Phase::Data:
        // One past the block's end: the last position lies beyond Max (full).
        view_.setProgress(blocksFrom(progress.done) + 1);
        break;
    case Phase::Verify:
    case Phase::Dump:
        view_.setProgress(blocksFrom(progress.done));
        break;
    case Phase::KeepBlock:
    case Phase::Erase:
    // Writing moves the bar through Data, so a Write report changes nothing.
    case Phase::Write:
    case Phase::Echo:
    case Phase::Reset:
    case Phase::Restart:
        break;
    }
}

void WindowHost::setTickInterval(std::chrono::milliseconds interval) {
    view_.setTickInterval(static_cast<int>(interval.count()));
}

} // namespace quelmar::sequence
