// Updates controllers, any number at once. Each controller is a unit, known
// by its USB port, which stays the same while it restarts between normal
// and loader mode. A unit is claimed in normal mode (its version read, then
// asked to restart into its loader) or in loader mode; its loader is updated
// on a worker thread of its own (UpdatePhases with a UnitHost that sleeps
// its own waits), reset, and awaited back in normal mode. The owning thread
// only claims, releases and reports, so a unit that is slow or silent holds
// up no other, and one unit's failure or unplug touches only that unit.
//
// A unit's end never starts another inside itself: it queues the next scan,
// and the run ends once no unit is running and no scan is queued.
//
// While any unit runs, the gang holds off sleep and shutdown with a reason
// that names the units' ports, and lets go when the last one ends.
//
// A single update is this with one unit.
#pragma once

#include "core/firmware_layout.h"
#include "devicelink/claim_retry.h"
#include "devicelink/hid_device_list.h"
#include "devicelink/mailbox.h"
#include "update/controller_identity.h"
#include "update/gang_observer.h"
#include "update/named_keep_block.h"
#include "update/phase_result.h"
#include "update/run_end.h"
#include "update/sleep_inhibitor.h"
#include "update/unit_host.h"
#include "update/unit_update.h"
#include "update/wait.h"

#include <QObject>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>

namespace quelmar::update {

struct GangSettings {
    bool all = false;   // every controller present, and every one that comes meanwhile
    bool loop = false;  // keep going for controllers plugged in later, until interrupted
    bool force = false; // update one that runs the image's version already
    std::optional<std::string> port; // only this port
    int waitSeconds = 0;             // for the first controller; kWaitForever
    int speed = 1;                   // simulated controllers: waits divided by this
    std::int32_t normalVid = config::kDefaultNormalVid;
    std::uint16_t loaderVid = config::kLoaderVid;
    // Bytes to write onto the keep block, which must read erased (see
    // UpdateContext::keepBlockFrom).
    std::optional<NamedKeepBlock> keepBlockFrom;
};

class Gang : public QObject {
    Q_OBJECT
public:
    Gang(devicelink::HidDeviceList& hid, GangObserver& observer,
         std::span<const std::uint8_t, kFwSize> image, QString imageVersion, GangSettings settings);
    // Stops every worker at its next wait and joins it.
    ~Gang() override;

    // Begins the run once the event loop runs: a look at the controllers
    // present then, and at every plug change after it. Called by the owner,
    // on the owning thread, so `finished` never comes inside it.
    void start();

    // Called once, on the owning thread, when the run is over.
    std::function<void(RunEnd end)> finished;
    // Told whenever the run starts or stops having units in progress.
    std::function<void(bool busy)> busyChanged;

    // No new units; the running ones go on to their end, then the run ends
    // as Interrupted; with none running it ends at once.
    void interrupt();
    // True while any unit is between its claim and its result.
    bool busy() const { return !units_.empty(); }
    // Units between their claim and their result.
    int running() const { return static_cast<int>(units_.size()); }

private:
    struct Unit;

    void handleDeviceChange();
    void handleUnplug(const devicelink::DevicePtr& dev);
    void firstScan();
    void scan();
    void queueScan();
    void resumeUnits();
    void startNewUnits();
    std::vector<devicelink::DevicePtr> candidates() const;
    bool startable(const std::string& key) const;

    // Claims `dev` for `unit`, retried from the event loop while the open may
    // yet pass, then goes on with `next` unless the unit has ended meanwhile.
    using AfterClaim = void (Gang::*)(Unit&, const devicelink::DevicePtr&, bool claimed);
    void claimFor(Unit& unit, const devicelink::DevicePtr& dev, AfterClaim next);
    void startUnit(const devicelink::DevicePtr& dev);
    void firstClaimDone(Unit& unit, const devicelink::DevicePtr& dev, bool claimed);
    void startWorker(Unit& unit, const devicelink::DevicePtr& loader);
    void loaderClaimDone(Unit& unit, const devicelink::DevicePtr& loader, bool claimed);
    void runWorker(Unit& unit, const devicelink::DevicePtr& loader);
    void onUnitEvent(const std::string& key, const UnitEvent& event);
    void workerDone(const std::string& key, const PhaseResult& result, const UpdateVerdict& verdict,
                    const KeepBlockFacts& facts);
    void cameBack(Unit& unit, const devicelink::DevicePtr& normal);
    void comebackClaimDone(Unit& unit, const devicelink::DevicePtr& normal, bool claimed);
    void awaitIdentity(Unit& unit, int stage);
    void deadlinePassed(const std::string& key, int stage);
    UnitResult resultOf(const Unit& unit, Outcome outcome, UnitStep step) const;
    void finishUnit(Unit& unit, UnitResult result);
    void checkDone();
    void unitsChanged();
    void end(RunEnd how);
    std::chrono::milliseconds scaled(std::chrono::milliseconds ms) const;

    devicelink::HidDeviceList& hid_;
    GangObserver& observer_;
    std::span<const std::uint8_t, kFwSize> image_;
    QString imageVersion_;
    GangSettings settings_;
    ControllerIds ids_;

    SleepInhibitor sleepLock_;
    devicelink::Mailbox mailbox_; // from the workers
    std::map<std::string, std::unique_ptr<Unit>> units_;
    // Ports whose controller has its result: left alone until it is unplugged.
    std::set<std::string> done_;
    // Of those, the ones found busy: left alone while the other program
    // holds the port, across its controller's restarts.
    std::set<std::string> busyElsewhere_;
    bool started_ = false;
    bool scanQueued_ = false;
    bool everStarted_ = false;
    bool stopping_ = false;
    bool ended_ = false;
};

} // namespace quelmar::update
