// A loader-mode controller on the simulator, claimed by the real discovery
// handlers, with the update wired as the window wires it. Waits do not sleep
// unless a test gives its own WindowView.
#pragma once

#include "app/form_logic.h"
#include "core/firmware_layout.h"
#include "devicelink/hid_device_list.h"
#include "sequence/app_state.h"
#include "sequence/discovery.h"
#include "sequence/update_sequence.h"
#include "simulator/sim_backend.h"
#include "support/fake_window_view.h"
#include "support/fast_sim_timing.h"
#include "update/firmware_image.h"

#include <QList>

#include <algorithm>
#include <memory>
#include <vector>

namespace quelmar::testing {

using namespace quelmar::app;

using Bytes = std::vector<std::uint8_t>;

// FakeWindowView that also keeps the history the update leaves on the window.
class RecordingWindowView : public FakeWindowView {
public:
    QList<int> positions;
    QStringList stages;

    void setProgress(int position) override {
        positions.append(position);
        FakeWindowView::setProgress(position);
    }
    void setStage(const QString& text) override {
        stages.append(text);
        FakeWindowView::setStage(text);
    }
};

struct UpdateRig {
    AppState state;
    RecordingWindowView ownView;
    FakeWindowView& view;
    sim::SimBackend* sim = nullptr;
    std::unique_ptr<devicelink::HidDeviceList> deviceList;
    std::unique_ptr<Discovery> discovery;
    UpdateContext context = contextOf(state);
    Updater updater;

    explicit UpdateRig(sim::Scenario scenario, FakeWindowView* useView = nullptr,
                       bool autoStart = false, sim::SimTiming timing = fastSimTiming())
        : view(useView ? *useView : ownView), updater(state, context, view) {
        prepareImage(state.FwBuf, view);
        auto backend = std::make_unique<sim::SimBackend>(scenario, timing);
        sim = backend.get();
        deviceList = std::make_unique<devicelink::HidDeviceList>(std::move(backend));
        discovery = std::make_unique<Discovery>(state, view, *deviceList);
        deviceList->onUnplug = [this](const devicelink::DevicePtr& d) {
            discovery->handleUnplug(d);
        };
        deviceList->onArrival = [this](const devicelink::DevicePtr& d) {
            discovery->handleArrival(d);
        };
        deviceList->onDeviceChange = [this] {
            discovery->handleDeviceChange();
        };
        deviceList->onEnumerate = [this](const devicelink::DevicePtr& d, int idx) {
            return discovery->handleEnumerate(d, idx);
        };
        discovery->startUpdate = [this] {
            updater.runUpdate();
        };
        updater.requestLoader = [this] {
            discovery->requestLoader();
        };
        updater.devicesPresent = [this] {
            return deviceList->devices();
        };
        state.AutoStartIsp = autoStart;
        deviceList->rescanNow();
    }

    // Devices are let go while their device list still exists, as the window
    // lets them go.
    ~UpdateRig() { releaseOnClose(state); }
    UpdateRig(const UpdateRig&) = delete;
    UpdateRig& operator=(const UpdateRig&) = delete;

    // Output reports the controller received, oldest first.
    std::vector<Bytes> outputs() const {
        std::vector<Bytes> out;
        for (const auto& e : sim->exchanges()) {
            if (e.kind == sim::Exchange::Kind::Output)
                out.push_back(e.bytes);
        }
        return out;
    }

    sim::Flash flash() const {
        sim::Flash copy{};
        sim->withModel([&](sim::ControllerModel& m) { copy = m.flash(); });
        return copy;
    }

    // What the window does when it is closed: the devices are let go.
    void closeWindow() { releaseOnClose(state); }

    // The controller pulled out and the rescan that follows the notice.
    void unplugController() {
        sim->unplug();
        deviceList->rescanNow();
    }
};

// The keep block is read until two replies agree: twice when all is well.
inline constexpr int kKeepBlockReads = 2;
// Where ERASE, WRITE and the first data report stand among the reports sent.
inline constexpr int kEraseOutput = kKeepBlockReads;
inline constexpr int kWriteOutput = kEraseOutput + 1;
inline constexpr int kFirstDataOutput = kWriteOutput + 1;
// Ticks of a complete update: keep block, 12 erase, WRITE, 224 data, 224 verify.
inline constexpr int kTicksToLastData = kKeepBlockReads + 12 + 1 + static_cast<int>(kProgBlocks);
inline constexpr int kCompleteTicks = kTicksToLastData + static_cast<int>(kProgBlocks);
// Reports of a complete update: keep-block READs, ERASE, WRITE, 224 data,
// 224 verify READs, RESET.
inline constexpr int kReportsBeforeVerify = kFirstDataOutput + static_cast<int>(kProgBlocks);
inline constexpr int kCompleteReports = kReportsBeforeVerify + static_cast<int>(kProgBlocks) + 1;

template <class Container> Bytes slice(const Container& c, std::size_t from, std::size_t to) {
    return Bytes(c.begin() + from, c.begin() + to);
}

} // namespace quelmar::testing
