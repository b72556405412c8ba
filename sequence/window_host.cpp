#include "sequence/window_host.h"

#include "core/firmware_layout.h"

namespace quelmar::sequence {

using update::Phase;

namespace {

constexpr int kFirst = static_cast<int>(kProgStart);
constexpr int kLast = static_cast<int>(kProgEnd) - 1;

int blocksFrom(int done) {
    return kFirst + done * static_cast<int>(kBlockSize);
}

} // namespace

QString busyStage(const core::LockHolder& holder) {
    if (holder.program.empty())
        return QStringLiteral("Busy: another program is updating this controller");
    return QStringLiteral("Busy: %1 (pid %2) is updating this controller")
        .arg(QString::fromStdString(holder.program))
        .arg(holder.pid);
}

void WindowHost::phaseStarted(Phase phase) {
    switch (phase) {
    case Phase::Erase:
        controls_.setStage(QStringLiteral("Erasing......"));
        controls_.setProgressMax(kLast);
        controls_.setProgressMin(kFirst);
        controls_.setProgress(kFirst);
        break;
    case Phase::Write:
        controls_.setStage(QStringLiteral("Write..."));
        controls_.setProgress(kFirst);
        break;
    case Phase::Verify:
        controls_.setStage(QStringLiteral("Verify..."));
        controls_.setProgress(kFirst);
        break;
    case Phase::Dump:
        controls_.setProgress(kFirst);
        break;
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
        controls_.setProgress(blocksFrom(progress.done) + 1);
        break;
    case Phase::Verify:
    case Phase::Dump:
        controls_.setProgress(blocksFrom(progress.done));
        break;
    case Phase::KeepBlock:
    case Phase::Erase:
    case Phase::Write:
    case Phase::Echo:
    case Phase::Reset:
    case Phase::Restart:
        break;
    }
}

void WindowHost::setTickInterval(std::chrono::milliseconds interval) {
    controls_.setTickInterval(static_cast<int>(interval.count()));
}

} // namespace quelmar::sequence
