// A loader-mode controller on the fake backend that answers as the real one
// does, from a model of its flash, with each reply's fate in the test's hand:
// late, short, twice or not at all, reports queued unasked, a drop off the
// bus or the program killed after any report. Its flash lives on across
// plugs and runs, as the controller's does. One loader per unit: a gang test
// plugs several, each on its own port, and runs its updates on them. After
// RESET it leaves the bus and, once told to come back, shows up in normal
// mode on the same port with the version its flash holds.
#pragma once

#include "core/firmware_layout.h"
#include "core/loader_reports.h"
#include "devicelink/hid_device_list.h"
#include "support/fake_hid_backend.h"
#include "update/controller_identity.h"
#include "update/keep_block_journal.h"
#include "update/unit_update.h"
#include "update/update_context.h"
#include "update/update_phases.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace quelmar::testing {

using namespace quelmar::update;

inline constexpr std::uint16_t kScriptedLoaderVid = 0x3A52;
inline constexpr std::uint16_t kScriptedLoaderPid = 0xB115;
inline constexpr std::uint16_t kScriptedNormalVid = 0x3A51;
inline constexpr std::uint16_t kScriptedNormalPid = 0xD115;

class ScriptedLoader {
public:
    // What becomes of one answer (a READ reply or the WRITE echo).
    // AfterLeftover: another block's reply, as one a killed program never
    // took, reaches the host just before this one.
    enum class Answer { Normal, Late, Short, Twice, Missing, AfterLeftover };

    // Asked under the fake device's lock; any may be empty (all Normal, none).
    struct Script {
        std::function<Answer()> answer;
        // After this report (counted from 1 over the loader's life): queue a
        // report nobody asked for.
        std::function<bool(int report)> unasked;
        // After this report: leave the bus (it comes back when replugged).
        std::function<bool(int report)> dropOff;
        // After this report: the program driving it dies (see Run).
        std::function<bool(int report)> kill;
    };

    std::array<std::uint8_t, kFwSize> flash{};
    Script script;
    int reports = 0;
    // Set by a kill, read by the run's closing flag.
    bool killed = false;
    // Reads that get nothing return at once, so that waiting costs no time.
    bool instantTimeouts = false;
    // Called under the fake device's lock, on the writer's thread, when RESET
    // sends the loader off the bus; may be empty.
    std::function<void()> restarting;

    ScriptedLoader(FakeHidBackend& backend, std::string port) : backend_(backend) {
        info_ = {"", kScriptedLoaderVid, kScriptedLoaderPid, std::move(port), {}};
        // Every block different, so that one read for another shows.
        for (std::size_t i = 0; i < flash.size(); ++i)
            flash[i] = static_cast<std::uint8_t>(i ^ (i >> 6) ^ 0x5A);
    }

    KeepBlockBytes keepBlock() const {
        KeepBlockBytes bytes{};
        std::copy_n(flash.begin() + kKeepBlock, kBlockSize, bytes.begin());
        return bytes;
    }

    const std::string& port() const { return info_.port; }
    const std::string& path() const { return info_.path; }

    // Onto the bus under a fresh path, as after a restart; its queue is empty.
    void plug() {
        info_.path = "loader:" + info_.port + "#" + std::to_string(++plugs_);
        backend_.plug(info_);
        writing_ = false;
        resetTaken_ = false;
        held_.clear();
        backend_.device(info_.path)->instantTimeouts = instantTimeouts;
        backend_.device(info_.path)->onWrite = [this](FakeDevice& dev, const Bytes& report) {
            take(dev, report);
        };
    }
    // Off the bus, if it was not already, in whichever mode it is.
    void unplug() {
        backend_.unplug(info_.path);
        if (!normalPath_.empty())
            backend_.unplug(normalPath_);
        normalPath_.clear();
    }
    // RESET reached it since it was last plugged as a loader.
    bool resetTaken() {
        const auto dev = backend_.device(info_.path);
        std::lock_guard lock(dev->mutex);
        return resetTaken_;
    }
    // Back on the bus in normal mode after RESET, with the version its flash
    // holds, as the controller's firmware reports it.
    void comeBack() {
        backend_.unplug(info_.path);
        char text[32];
        std::snprintf(text, sizeof text, "QUELMAR FW %X%02X", flash[kVersionOffset],
                      flash[kVersionOffset + 1]);
        normalPath_ = "normal:" + info_.port + "#" + std::to_string(++plugs_);
        backend_.plug({normalPath_, kScriptedNormalVid, kScriptedNormalPid, info_.port, {}});
        const auto dev = backend_.device(normalPath_);
        std::lock_guard lock(dev->mutex);
        dev->strings[kVersionStringIndex] = text;
    }
    bool inLoader() const { return normalPath_.empty(); }
    bool gone() {
        const auto dev = backend_.device(info_.path);
        std::lock_guard lock(dev->mutex);
        return dev->gone;
    }
    // The answers it still holds back go out now.
    void sendHeld() {
        const auto dev = backend_.device(info_.path);
        std::lock_guard lock(dev->mutex);
        flushHeld(*dev);
    }

private:
    Answer next() { return script.answer ? script.answer() : Answer::Normal; }

    void answer(FakeDevice& dev, Report reply) {
        switch (next()) {
        case Answer::Normal:
            dev.inputs.emplace_back(reply.begin(), reply.end());
            break;
        case Answer::Late:
            held_.emplace_back(reply.begin(), reply.end());
            break;
        case Answer::Short:
            dev.inputs.emplace_back(reply.begin(), reply.begin() + 3);
            break;
        case Answer::Twice:
            dev.inputs.emplace_back(reply.begin(), reply.end());
            dev.inputs.emplace_back(reply.begin(), reply.end());
            break;
        case Answer::Missing:
            break;
        case Answer::AfterLeftover: {
            const Report leftover = readReply(kProgStart);
            dev.inputs.emplace_back(leftover.begin(), leftover.end());
            dev.inputs.emplace_back(reply.begin(), reply.end());
            break;
        }
        }
    }

    void flushHeld(FakeDevice& dev) {
        for (auto& report : held_)
            dev.inputs.push_back(std::move(report));
        held_.clear();
    }

    Report readReply(std::size_t address) const {
        Report reply{};
        for (std::size_t i = 0; i < kBlockSize; ++i)
            reply[1 + i] = flash[(address + i) % kFwSize];
        return reply;
    }

    // The loader's side of one report, as the controller's loader takes it.
    void take(FakeDevice& dev, const Bytes& bytes) {
        ++reports;
        // What it held back goes out with its next chance to send.
        flushHeld(dev);
        Report report{};
        std::copy_n(bytes.begin(), std::min(bytes.size(), report.size()), report.begin());
        const bool isCommand = std::equal(kIspMagic.begin(), kIspMagic.end(), report.begin() + 1) &&
                               report[4] >= kCmdErase && report[4] <= kCmdReset;
        // A program that died in the data reports leaves the loader waiting for
        // more; the next program's commands are still taken as commands.
        if (writing_ && !isCommand) {
            for (std::size_t i = 1; i < kReportLen && writeAt_ < kProgEnd; ++i, ++writeAt_)
                flash[writeAt_] &= report[i]; // programming only clears bits
            writing_ = writeAt_ < kProgEnd;
        } else if (isCommand) {
            writing_ = false;
            command(dev, report);
        }
        if (script.unasked && script.unasked(reports)) {
            const Report stale = readReply(kProgStart + (reports % kProgBlocks) * kBlockSize);
            dev.inputs.emplace_back(stale.begin(), stale.end());
        }
        if (script.kill && script.kill(reports))
            killed = true;
        if (script.dropOff && script.dropOff(reports))
            dev.gone = true;
    }

    void command(FakeDevice& dev, const Report& report) {
        switch (report[4]) {
        case kCmdRead:
            answer(dev, readReply(std::size_t{report[5]} << 8 | report[6]));
            break;
        case kCmdErase:
            std::fill(flash.begin() + kProgStart, flash.begin() + kProgEnd, 0xFF);
            break;
        case kCmdWrite: {
            writing_ = true;
            writeAt_ = kProgStart;
            Report echo{};
            std::copy_n(report.begin(), 9, echo.begin());
            answer(dev, echo);
            break;
        }
        case kCmdReset:
            // The loader leaves for its firmware at once.
            resetTaken_ = true;
            dev.gone = true;
            if (restarting)
                restarting();
            break;
        default:
            break;
        }
    }

    FakeHidBackend& backend_;
    devicelink::DeviceInfo info_;
    std::string normalPath_; // while it is in normal mode
    bool writing_ = false;
    bool resetTaken_ = false;
    std::size_t writeAt_ = 0;
    std::vector<Bytes> held_;
    // Paths are never reused, as the kernel's are not.
    static inline int plugs_ = 0;
};

// Paces nothing and shows nothing; keeps what the update said.
class InstantHost : public OperationHost {
public:
    QList<Notice> notices;

    void phaseStarted(Phase) override {}
    void progressed(const Progress&) override {}
    void notice(const Notice& notice) override { notices << notice; }
    void setTickInterval(std::chrono::milliseconds) override {}
    void waitTick() override { QCoreApplication::processEvents(); }
};

struct LoaderRun {
    PhaseResult result;
    QList<Notice> notices;
    QString keptAs; // where an entry was set aside, if one was
    bool keepBlockMissing = false;
    QStringList candidates; // the journal files named for a missing keep block
};

// What the caller of an update knows of the unit beyond its loader.
struct UnitFacts {
    std::string serial; // from its normal-mode listing; empty: unknown
    std::optional<NamedKeepBlock> keepBlockFrom;
};

// One program's update of `loader`: claims it, runs the phases on `image`,
// lets it go. A kill in the script ends the run at its next wait, with the
// flash and the journal as they are then.
inline LoaderRun runUpdate(devicelink::HidDeviceList& deviceList, ScriptedLoader& loader,
                           std::span<const std::uint8_t, kFwSize> image,
                           const UnitFacts& unit = {}) {
    deviceList.rescanNow();
    devicelink::DevicePtr device;
    const auto& list = deviceList.devices();
    for (int idx = 0; idx < static_cast<int>(list.size()); ++idx) {
        if (list[idx]->info().path == loader.path())
            deviceList.claimAt(idx, device);
    }
    if (!device || !device->isClaimed())
        return {PhaseResult::failed(Phase::KeepBlock, Problem::CannotOpen), {}, {}, false, {}};
    auto buffers = std::make_unique<UpdateBuffers>();
    std::copy(image.begin(), image.end(), buffers->image.begin());
    loader.killed = false;
    UpdateContext context = buffers->context(device);
    context.closing = &loader.killed;
    InstantHost host;
    UnitUpdate::pruneJournalFor(device->info(), JournalSpare{});
    UnitUpdate work(context, host, {unit.serial, unit.keepBlockFrom});
    LoaderRun run{work.update(), host.notices, work.keepBlock().keptAs, false, {}};
    run.keepBlockMissing = work.keepBlock().missing;
    run.candidates = work.keepBlock().candidates;
    device->release();
    return run;
}

// What must hold after every run on a unit whose own keep block is
// `original`: an update called ok left those bytes in the flash, and one that
// failed left them in the flash or in the port's journal entry, where the
// next update restores them from. Empty when it holds, else what broke.
inline std::string keepBlockBroken(const LoaderRun& run, const ScriptedLoader& loader,
                                   const KeepBlockBytes& original) {
    const bool inFlash = loader.keepBlock() == original;
    if (run.result)
        return inFlash ? std::string() : "ok, but the flash lost the keep block";
    if (inFlash)
        return {};
    const auto entry = KeepBlockJournal().find(loader.port());
    if (!entry)
        return "failed with the keep block neither in the flash nor in a journal entry";
    if (entry->bytes != original)
        return "failed with the journal entry holding other bytes than the keep block";
    if (entry->vendorId != kScriptedLoaderVid || entry->productId != kScriptedLoaderPid)
        return "failed with the journal entry recorded for another loader";
    return {};
}

} // namespace quelmar::testing
