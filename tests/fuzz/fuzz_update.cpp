// One whole update against a loader whose behaviour the input scripts, with
// waits that cost nothing. The loader keeps a real flash (the simulator's
// model); the input decides, report by report, what reaches it and what
// comes back: a reply whole, cut short, late or not at all; a report that
// is no reply, already waiting before the next request; a write refused or
// lost; the device dropping off. Whatever it does, an update that ends ok
// has left the device's own keep block, and the image, in its flash.
//
// A report that is no reply is always waiting before the request the host
// sends next, and never late, so a host can tell it from the reply: the
// check asks nothing of the update that no update could do.
//
// Input: one byte for the keep block (0: the factory's, 1: erased, else
// the next 64 bytes), one for reports waiting before the first request
// (0..3, each then 65 bytes), then one byte per write and per read, in the
// order the update makes them; 0, and everything past the end, is the
// ordinary loader. A write is 1 refused, 2 lost, 3 the device dropping off,
// 4 followed by another report (then its 65 bytes); a read is 1 late,
// 2 failed, 3 the device dropping off, 4 cut short (then its length).
#include "core/firmware_layout.h"
#include "core/loader_reports.h"
#include "devicelink/hid_backend.h"
#include "devicelink/hid_device_list.h"
#include "fuzz/fuzz_input.h"
#include "simulator/controller_model.h"
#include "update/firmware_image.h"
#include "update/keep_block_journal.h"
#include "update/update_context.h"
#include "update/update_phases.h"

#include "quelmar_config.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::fuzz;

namespace {

using Bytes = std::vector<std::uint8_t>;

const devicelink::DeviceInfo kLoaderInfo{
    "fuzz:loader", config::kLoaderVid, sim::kLoaderProductId, "1-1", {}};

struct Queued {
    Bytes bytes;
    bool reply = false; // the loader's answer to a request, not a report from before it
};

// What the input makes of one write or read; anything else is the ordinary.
enum WriteChoice : std::uint8_t { Refused = 1, Lost, DropsOffOnWrite, ThenOtherReport };
enum ReadChoice : std::uint8_t { Late = 1, Failed, DropsOffOnRead, CutShort };

class ScriptedLoader : public devicelink::DeviceConnection {
public:
    ScriptedLoader(sim::ControllerModel& model, FuzzInput& script)
        : model_(model), script_(script) {}

    void queueOther() {
        const auto bytes = script_.bytes(kReportLen);
        queue_.push_back({Bytes(bytes.begin(), bytes.end()), false});
    }

    bool write(std::span<const std::uint8_t> report) override {
        if (gone_)
            return false;
        switch (script_.byte()) {
        case Refused:
            return false;
        case Lost:
            return true;
        case DropsOffOnWrite:
            gone_ = true;
            return false;
        case ThenOtherReport:
            take(report);
            queueOther();
            return true;
        default:
            take(report);
            return true;
        }
    }

    devicelink::ReadResult read(std::span<std::uint8_t> report,
                                std::chrono::milliseconds) override {
        if (gone_)
            return {devicelink::ReadStatus::Gone, 0};
        const std::uint8_t choice = script_.byte();
        switch (choice) {
        case Failed:
            return {devicelink::ReadStatus::Failed, 0};
        case DropsOffOnRead:
            gone_ = true;
            return {devicelink::ReadStatus::Gone, 0};
        default:
            break;
        }
        // A reply may come after the read has given up on it; reports from
        // before the request were there all along.
        if (queue_.empty() || (choice == Late && queue_.front().reply))
            return {devicelink::ReadStatus::TimedOut, 0};
        const Bytes next = std::move(queue_.front().bytes);
        queue_.pop_front();
        std::size_t size = std::min(next.size(), report.size());
        if (choice == CutShort)
            size = std::min<std::size_t>(size, script_.byte() % kReportLen);
        std::copy_n(next.begin(), size, report.begin());
        return {devicelink::ReadStatus::Data, size};
    }

    std::string indexedString(std::uint8_t) override { return {}; }
    std::string lastError() const override { return "scripted"; }

private:
    void take(std::span<const std::uint8_t> report) {
        if (model_.handleOutput(report) != sim::Request::None)
            gone_ = true;
        while (const auto reply = model_.takeInput())
            queue_.push_back({Bytes(reply->begin(), reply->end()), true});
    }

    sim::ControllerModel& model_;
    FuzzInput& script_;
    std::deque<Queued> queue_;
    bool gone_ = false;
};

class OneLoader : public devicelink::HidBackend {
public:
    explicit OneLoader(std::unique_ptr<ScriptedLoader> loader) : loader_(std::move(loader)) {}

    std::vector<devicelink::DeviceInfo> enumerate() override { return {kLoaderInfo}; }
    std::unique_ptr<devicelink::DeviceConnection> open(const devicelink::DeviceInfo&,
                                                       std::string& error) override {
        if (!loader_)
            error = "opened before";
        return std::move(loader_);
    }

private:
    std::unique_ptr<ScriptedLoader> loader_;
};

// Waits that cost nothing.
class InstantHost : public OperationHost {
public:
    void phaseStarted(Phase) override {}
    void progressed(const Progress&) override {}
    void notice(const Notice&) override {}
    void setTickInterval(std::chrono::milliseconds) override {}
    void waitTick() override {}
};

Bytes keepBlockOf(const sim::Flash& flash) {
    return Bytes(flash.begin() + kKeepBlock, flash.begin() + kKeepBlock + kBlockSize);
}

struct Environment {
    Environment() {
        // Journals go to a folder of their own, never the user's.
        if (!stateHome.isValid() || ::setenv("XDG_STATE_HOME", qPrintable(stateHome.path()), 1))
            fail("no state folder for the journal");
    }
    int argc = 1;
    char program[16] = "fuzz_update";
    char* argv[2] = {program, nullptr};
    QCoreApplication app{argc, argv};
    QTemporaryDir stateHome;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Environment environment;
    FuzzInput script(data, size);

    sim::ControllerModel model;
    model.setMode(sim::Mode::Loader);
    const std::uint8_t keepBlock = script.byte();
    if (keepBlock == 1) {
        std::fill_n(model.flash().begin() + kKeepBlock, kBlockSize, 0xFF);
    } else if (keepBlock != 0) {
        const auto bytes = script.bytes(kBlockSize);
        std::copy(bytes.begin(), bytes.end(), model.flash().begin() + kKeepBlock);
    }
    const Bytes original = keepBlockOf(model.flash());

    auto loader = std::make_unique<ScriptedLoader>(model, script);
    for (int waiting = script.byte() % 4; waiting > 0; --waiting)
        loader->queueOther();

    // No entry from an earlier input may stand in for this device's bytes.
    (void)KeepBlockJournal().remove(kLoaderInfo.port);
    devicelink::HidDeviceList deviceList(std::make_unique<OneLoader>(std::move(loader)));
    deviceList.rescanNow();
    devicelink::DevicePtr device;
    require(deviceList.claimAt(0, device), "the loader cannot be claimed");

    UpdateBuffers buffers;
    prepareImage(buffers.image, true);
    UpdateContext context = buffers.context(device);
    InstantHost host;
    UpdatePhases update(context, host);
    const PhaseResult result = update.run();
    device->release();
    if (!result)
        return 0;

    require(keepBlockOf(model.flash()) == original,
            "the update ended ok, but the flash lost the device's own keep block");
    require(std::equal(model.flash().begin() + kProgStart, model.flash().begin() + kProgEnd,
                       buffers.image.begin() + kProgStart),
            "the update ended ok, but the flash differs from the image");
    return 0;
}
