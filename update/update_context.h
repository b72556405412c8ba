// What one update or dump works on: the device, the two report buffers, the
// prepared image (whose keep block the update fills with the device's own
// bytes) and the walk position. The buffers belong to the caller, so any
// number of contexts can exist side by side: the window's come from
// AppState, each gang unit has its own.
// Nothing here allocates per report.
#pragma once

#include "core/firmware_layout.h"
#include "core/loader_reports.h"
#include "devicelink/hid_device.h"
#include "update/named_keep_block.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quelmar::update {

struct UpdateContext {
    Report& out;
    Report& in;
    std::span<std::uint8_t, kFwSize> image;
    std::int32_t& walkAddr;
    std::int32_t& walkLast;

    // The device this run talks to.
    devicelink::DevicePtr device;
    // Where the caller keeps its reference: a run stops once it points
    // elsewhere (the window lets a device go on unplug). Optional.
    const devicelink::DevicePtr* holder = nullptr;
    // Set when the caller is closing: a run stops quietly. Optional.
    const bool* closing = nullptr;
    // The same for a run on a worker thread, set from another. Optional.
    const std::atomic<bool>* stop = nullptr;
    // The unit's USB serial number as its normal mode listed it; empty when
    // unknown (a loader lists none). Saved with its journal entry, and an
    // entry of another serial is never restored onto it.
    std::string unitSerial{};
    // Bytes named by the user to write back onto a keep block that reads
    // erased, in place of any entry; the update stops before ERASE when the
    // block is not erased.
    std::optional<NamedKeepBlock> keepBlockFrom{};

    // The device can still be used by this run. Checked after every wait: an
    // unplug or a close can release it inside any wait, and a released device
    // is never used again.
    bool deviceStillOurs() const;
};

// Buffers for a context of its own (the command-line updater's units).
struct UpdateBuffers {
    Report out{};
    Report in{};
    std::array<std::uint8_t, kFwSize> image{};
    std::int32_t walkAddr = 0;
    std::int32_t walkLast = 0;

    UpdateContext context(devicelink::DevicePtr device) {
        return {out, in, image, walkAddr, walkLast, std::move(device)};
    }
};

} // namespace quelmar::update
