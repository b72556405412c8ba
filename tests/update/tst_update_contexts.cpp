// Two updates side by side in one process, each on its own context and its
// own simulated loader: one stops in the middle of its data reports while the
// other runs from start to end, then goes on. Neither may see the other's
// reports, image or keep block.
#include "core/firmware_layout.h"
#include "devicelink/hid_device_list.h"
#include "simulator/sim_backend.h"
#include "update/firmware_image.h"
#include "update/update_context.h"
#include "update/update_phases.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace quelmar;
using namespace quelmar::update;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Paces nothing: each wait hands control to `onWait`.
class StepHost : public OperationHost {
public:
    std::function<void(int)> onWait; // the wait's number, from 1
    int waits = 0;

    void phaseStarted(Phase) override {}
    void progressed(const Progress&) override {}
    void notice(const Notice&) override {}
    void setTickInterval(std::chrono::milliseconds) override {}
    void waitTick() override {
        ++waits;
        QCoreApplication::processEvents();
        if (onWait)
            onWait(waits);
    }
};

// One simulated loader, claimed, with a keep block of its own.
struct Unit {
    devicelink::HidDeviceList* deviceList = nullptr;
    sim::SimBackend* sim = nullptr;
    std::unique_ptr<devicelink::HidDeviceList> owned;
    devicelink::DevicePtr loader;
    UpdateBuffers buffers;
    StepHost host;

    explicit Unit(std::uint8_t keepByte) {
        auto backend =
            std::make_unique<sim::SimBackend>(sim::Scenario{sim::Mode::Loader, sim::Fault::None});
        sim = backend.get();
        sim->withModel([&](sim::ControllerModel& m) {
            std::fill_n(m.flash().begin() + kKeepBlock, kBlockSize, keepByte);
        });
        owned = std::make_unique<devicelink::HidDeviceList>(std::move(backend));
        deviceList = owned.get();
        deviceList->rescanNow();
        for (int idx = 0; idx < static_cast<int>(deviceList->devices().size()); ++idx)
            deviceList->claimAt(idx, loader);
        prepareImage(buffers.image, true);
    }
    ~Unit() {
        if (loader)
            loader->release();
    }

    Bytes flash(std::size_t from, std::size_t to) const {
        Bytes bytes;
        sim->withModel([&](sim::ControllerModel& m) {
            bytes.assign(m.flash().begin() + from, m.flash().begin() + to);
        });
        return bytes;
    }
};

} // namespace

class UpdateContextsTest : public QObject {
    Q_OBJECT
private slots:
    void twoUpdatesSideBySide() {
        Unit first(0xA1);
        Unit second(0xB2);
        QVERIFY(first.loader && first.loader->isClaimed());
        QVERIFY(second.loader && second.loader->isClaimed());

        UpdateContext firstContext = first.buffers.context(first.loader);
        UpdateContext secondContext = second.buffers.context(second.loader);
        UpdatePhases firstUpdate(firstContext, first.host);
        UpdatePhases secondUpdate(secondContext, second.host);

        // 2 keep-block waits, 12 erase waits, 1 after WRITE, then data: the
        // second update runs whole inside the first one's 100th data wait.
        constexpr int kMidData = 2 + 12 + 1 + 100;
        bool secondOk = false;
        first.host.onWait = [&](int wait) {
            if (wait == kMidData)
                secondOk = static_cast<bool>(secondUpdate.run());
        };
        QVERIFY(static_cast<bool>(firstUpdate.run()));
        QVERIFY(secondOk);

        // Each flash holds the image with its own keep block, and each
        // context's image carries the keep block of its own device.
        for (const Unit* unit : {&first, &second}) {
            const std::uint8_t keep = unit == &first ? 0xA1 : 0xB2;
            QCOMPARE(unit->flash(kKeepBlock, kKeepBlock + kBlockSize), Bytes(kBlockSize, keep));
            QCOMPARE(Bytes(unit->buffers.image.begin() + kKeepBlock,
                           unit->buffers.image.begin() + kKeepBlock + kBlockSize),
                     Bytes(kBlockSize, keep));
            QCOMPARE(unit->flash(kProgStart, kProgEnd),
                     Bytes(unit->buffers.image.begin() + kProgStart,
                           unit->buffers.image.begin() + kProgEnd));
            QCOMPARE(unit->buffers.walkAddr, static_cast<std::int32_t>(kProgEnd));
        }
    }
};

QTEST_GUILESS_MAIN(UpdateContextsTest)
#include "tst_update_contexts.moc"
