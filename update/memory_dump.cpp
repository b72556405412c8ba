#include "update/memory_dump.h"

#include "core/loader_reports.h"
#include "core/safe_open.h"

#include <algorithm>
#include <string>

namespace quelmar::update {

namespace {

// Index of the last byte of the dump, the walk's last offset as in the verify.
constexpr std::int32_t kDumpLast = kProgEnd - kProgStart - 1;

} // namespace

QString cannotCreate(const QString& name) {
    return QStringLiteral("Cannot create file %1.").arg(name);
}

const QString kStreamWriteError = QStringLiteral("Stream write error.");

QString replaceFile(const QString& name, std::span<const std::uint8_t> bytes) {
    std::string error;
    switch (core::replaceRegularFile(name.toStdString(), bytes.data(), bytes.size(), error)) {
    case core::ReplaceResult::Replaced:
        return {};
    case core::ReplaceResult::Refused:
        return cannotCreate(name);
    case core::ReplaceResult::WriteFailed:
        break;
    }
    return kStreamWriteError;
}

std::size_t readDeviceMemory(UpdateContext& ctx, OperationHost& host,
                             std::span<std::uint8_t, kFwSize> dump) {
    host.phaseStarted(Phase::Dump);
    ctx.walkAddr = kProgStart;
    ctx.walkLast = kDumpLast;
    std::size_t fill = 0;

    while (ctx.walkAddr < static_cast<std::int32_t>(kProgEnd)) {
        buildRead(ctx.out, static_cast<std::uint16_t>(ctx.walkAddr));
        // A report that does not go out means the device is gone or broken;
        // the device layer traces why.
        if (!ctx.device->writeReport(ctx.out))
            return 0;
        host.waitTick();
        if (!ctx.deviceStillOurs())
            return 0;
        // A short report must not leave the previous reply's bytes behind.
        ctx.in.fill(0);
        if (ctx.device->readReport(ctx.in).status != devicelink::ReadStatus::Data)
            return 0;
        const auto reply = replyData(ctx.in);
        std::copy(reply.begin(), reply.end(), dump.begin() + static_cast<std::ptrdiff_t>(fill));
        fill += reply.size();
        ctx.walkAddr += kBlockSize;
        host.progressed(
            {Phase::Dump, static_cast<int>(fill / kBlockSize), static_cast<int>(kProgBlocks)});
    }
    // Every byte read, the one at 0x3DFF included.
    return static_cast<std::size_t>(ctx.walkLast) + 1;
}

} // namespace quelmar::update
