// Updates controllers, any number at once. Each controller is a unit, known
// by its USB port, which stays the same while it restarts between normal
// and loader mode. A unit is claimed in normal mode (its version read, then
// asked to restart into its loader) or in loader mode; its loader is updated
// on a worker thread of its own (UpdatePhases with a UnitHost that sleeps
// its own waits), reset, and awaited back in normal mode. The main thread
// only claims, releases and reports, so a unit that is slow or silent holds
// up no other, and one unit's failure or unplug touches only that unit.
//
// A single update is this with one unit.
#pragma once

#include "cli/reporter.h"
#include "cli/unit_host.h"
#include "cli/unit_result.h"
#include "core/firmware_layout.h"
#include "devicelink/hid_controller.h"
#include "devicelink/mailbox.h"
#include "update/phase_result.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>

namespace quelmar::cli {

struct GangSettings {
    bool all = false;   // every controller present, and every one that comes meanwhile
    bool loop = false;  // keep going for controllers plugged in later, until interrupted
    bool force = false; // update one that runs the image's version already
    std::optional<std::string> port; // only this port
    int waitSeconds = 0;             // for the first controller; kWaitForever
    int speed = 1;                   // simulated controllers: waits divided by this
    std::int32_t normalVid = 0;
    std::uint16_t loaderVid = 0;
};

class Gang : public QObject {
    Q_OBJECT
public:
    Gang(devicelink::HidController& hid, Reporter& reporter,
         std::span<const std::uint8_t, kFwSize> image, QString imageVersion, GangSettings settings);
    ~Gang() override;

    // Called once, on the main thread, when the run is over.
    std::function<void(int exitCode)> finished;
    // Told whenever the run starts or stops having units in progress.
    std::function<void(bool busy)> busyChanged;

    // Ctrl-C: the running updates go on to their end, then the run ends with
    // 130; with none running it ends at once.
    void interrupt();
    // True while any unit is between its claim and its result.
    bool busy() const { return !units_.empty(); }

private:
    struct Unit;

    void handleDeviceChange();
    void handleUnplug(const devicelink::DevicePtr& dev);
    void firstScan();
    void scan();
    void resumeUnits();
    void startNewUnits();
    std::vector<devicelink::DevicePtr> candidates() const;

    bool isNormal(const devicelink::DevicePtr& dev) const;
    bool isLoader(const devicelink::DevicePtr& dev) const;
    bool claim(const devicelink::DevicePtr& dev, std::string& error);
    static std::string keyOf(const devicelink::DevicePtr& dev);

    void startUnit(const devicelink::DevicePtr& dev);
    void startWorker(Unit& unit, const devicelink::DevicePtr& loader);
    void onProgress(const std::string& key, const UnitProgress& progress);
    void workerDone(const std::string& key, PhaseResult result);
    void cameBack(Unit& unit, const devicelink::DevicePtr& normal);
    void awaitIdentity(Unit& unit, int stage);
    void deadlinePassed(const std::string& key, int stage);
    void finishUnit(Unit& unit, UnitResult result);
    void checkDone();
    void end(int code);
    QString readVersion(const devicelink::DevicePtr& dev);
    std::chrono::milliseconds scaled(std::chrono::milliseconds ms) const;

    devicelink::HidController& hid_;
    Reporter& reporter_;
    std::span<const std::uint8_t, kFwSize> image_;
    QString imageVersion_;
    GangSettings settings_;

    devicelink::Mailbox mailbox_; // from the workers
    std::map<std::string, std::unique_ptr<Unit>> units_;
    // Ports whose controller has its result: left alone until it is unplugged.
    std::set<std::string> done_;
    bool firstScanDone_ = false;
    bool everStarted_ = false;
    bool stopping_ = false;
    bool ended_ = false;
    ExitCode exitCode_;
    Tally tally_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

} // namespace quelmar::cli
