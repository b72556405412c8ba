// The device's memory read back, and a file written whole or not at all:
// the dump of the window's service functions and of the command-line
// updater's dump command.
#pragma once

#include "core/firmware_layout.h"
#include "update/operation_host.h"
#include "update/update_context.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

namespace quelmar::update {

// Reads the programmed range of the context's device, one READ per tick,
// into the start of `dump`. The number of bytes read (14,336), or 0 when the
// device stopped answering or was let go.
[[nodiscard]] std::size_t readDeviceMemory(UpdateContext& ctx, OperationHost& host,
                                           std::span<std::uint8_t, kFwSize> dump);

// `bytes` as the whole new content of `name`, by core::replaceRegularFile's
// rules: put in place only when complete, and only where nothing or a
// regular file stood (no final link, FIFO or device). Empty on success, else
// the error box's text: cannotCreate when refused, kStreamWriteError when
// the bytes did not all reach the disk.
QString replaceFile(const QString& name, std::span<const std::uint8_t> bytes);

// The error box's texts of a file that cannot be written.
QString cannotCreate(const QString& name);
extern const QString kStreamWriteError;

} // namespace quelmar::update
