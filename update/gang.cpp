#include "update/gang.h"

#include "core/loader_reports.h"
#include "core/timing.h"
#include "devicelink/trace.h"
#include "update/journal_spare.h"
#include "update/sharp_waits.h"
#include "update/trace_record.h"
#include "update/unit_update.h"
#include "update/update_context.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <thread>

namespace quelmar::update {

using devicelink::DevicePtr;

namespace {

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The steps an observer hears of: the echo and the data belong to the write.
Phase shownPhase(Phase phase) {
    return phase == Phase::Echo || phase == Phase::Data ? Phase::Write : phase;
}

// A failure of the gang's own, around the loader's phases.
PhaseResult restartProblem(Problem problem, std::string detail = {}) {
    return PhaseResult::failed(Phase::Restart, problem, -1, 0, std::move(detail));
}

// Why `dev` could not be claimed; a program that holds it is named where
// the backend can find it out.
PhaseResult refusalOf(devicelink::HidBackend& backend, const devicelink::HidDevice& dev) {
    switch (dev.openFailure()) {
    case devicelink::OpenFailure::Gone:
        return restartProblem(Problem::GoneBeforeOpen);
    case devicelink::OpenFailure::Busy:
        return restartProblem(Problem::Busy, backend.holdersOf(dev.info()));
    case devicelink::OpenFailure::None:
    case devicelink::OpenFailure::NoAccess:
    case devicelink::OpenFailure::Unknown:
        break;
    }
    return restartProblem(Problem::CannotOpen);
}

} // namespace

struct Gang::Unit {
    enum class State { AwaitLoader, Updating, AwaitComeback };

    std::string key;
    State state = State::AwaitLoader;
    DevicePtr device; // the identity claimed now
    QString oldVersion;
    QString serial; // from the normal-mode listing; a loader lists none
    Phase shownPhase = Phase::Restart;
    KeepBlockFacts keepBlock;
    int stage = 0; // grows with every wait, so an old deadline finds nothing
    // A claim being retried (a child of the gang); the unit waits for it.
    devicelink::ClaimRetry* claiming = nullptr;
    // The controller being claimed left its port meanwhile: taken away, as
    // nothing asked it to restart. Its port is free for the next one.
    bool takenAway = false;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    UpdateBuffers buffers; // this unit's own: its keep block is nobody else's
    std::unique_ptr<UnitHost> host;
    std::thread worker;
    // From the first claim to the result: no other program of ours takes
    // the controller while it restarts.
    core::PortLock portLock;
};

Gang::Gang(devicelink::HidDeviceList& hid, GangObserver& observer,
           std::span<const std::uint8_t, kFwSize> image, QString imageVersion,
           GangSettings settings)
    : hid_(hid), observer_(observer), image_(image), imageVersion_(std::move(imageVersion)),
      settings_(std::move(settings)), ids_{settings_.normalVid, settings_.loaderVid},
      sleepLock_(QCoreApplication::applicationName()) {
    sleepLock_.unavailable = [this](const SleepRefusal& why) {
        observer_.sleepNotHeldOff(why);
    };
    hid_.onDeviceChange = [this] {
        handleDeviceChange();
    };
    hid_.onUnplug = [this](const DevicePtr& dev) {
        handleUnplug(dev);
    };
}

Gang::~Gang() {
    hid_.onDeviceChange = nullptr;
    hid_.onUnplug = nullptr;
    for (auto& [key, unit] : units_) {
        if (unit->host)
            unit->host->requestStop();
    }
    for (auto& [key, unit] : units_) {
        if (unit->worker.joinable())
            unit->worker.join();
    }
}

std::chrono::milliseconds Gang::scaled(std::chrono::milliseconds ms) const {
    return ms / settings_.speed;
}

void Gang::start() {
    QTimer::singleShot(0, this, [this] {
        if (started_)
            return;
        hid_.rescanNow(); // before started_: the first look decides alone
        started_ = true;
        firstScan();
    });
}

void Gang::handleDeviceChange() {
    if (!started_ || ended_)
        return;
    scan();
}

void Gang::firstScan() {
    const auto found = candidates();
    if (!settings_.all && !settings_.loop && found.size() > 1) {
        RunProblem problem{RunProblem::Kind::SeveralPresent, {}, 0};
        for (const DevicePtr& dev : found)
            problem.ports.push_back(portOf(*dev));
        observer_.runProblem(problem);
        end(RunEnd::SeveralPresent);
        return;
    }
    if (found.empty() && !settings_.loop) {
        if (settings_.waitSeconds == 0) {
            observer_.runProblem({RunProblem::Kind::NoneFound, {}, 0});
            end(RunEnd::NoController);
            return;
        }
        if (settings_.waitSeconds != kWaitForever) {
            const int seconds = settings_.waitSeconds;
            QTimer::singleShot(std::chrono::seconds(seconds), this, [this, seconds] {
                if (everStarted_ || ended_)
                    return;
                observer_.runProblem({RunProblem::Kind::NoneWithinWait, {}, seconds});
                end(RunEnd::NoController);
            });
        }
        observer_.runWaiting();
    }
    scan();
}

void Gang::scan() {
    if (ended_)
        return;
    resumeUnits();
    startNewUnits();
    checkDone();
}

// From the event loop, never inside the unit's end that asks for it: a scan
// there would start units while the caller still walks an older list.
void Gang::queueScan() {
    if (scanQueued_)
        return;
    scanQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        scanQueued_ = false;
        scan();
    });
}

// A unit's next identity has appeared on its port.
void Gang::resumeUnits() {
    const std::vector<DevicePtr> listed = hid_.devices();
    for (const DevicePtr& dev : listed) {
        if (dev->isClaimed() || dev->isGone())
            continue;
        const auto it = units_.find(portOf(*dev));
        if (it == units_.end())
            continue;
        Unit& unit = *it->second;
        if (unit.claiming)
            continue;
        if (unit.state == Unit::State::AwaitLoader && ids_.isLoader(*dev))
            startWorker(unit, dev);
        else if (unit.state == Unit::State::AwaitComeback && ids_.isNormal(*dev))
            cameBack(unit, dev);
    }
}

bool Gang::startable(const std::string& key) const {
    if (units_.count(key) || done_.count(key))
        return false;
    return !settings_.port || *settings_.port == key;
}

std::vector<DevicePtr> Gang::candidates() const {
    std::vector<DevicePtr> found;
    for (const DevicePtr& dev : hid_.devices()) {
        if (dev->isClaimed() || dev->isGone() || (!ids_.isNormal(*dev) && !ids_.isLoader(*dev)))
            continue;
        if (startable(portOf(*dev)))
            found.push_back(dev);
    }
    return found;
}

void Gang::startNewUnits() {
    if (stopping_ || ended_)
        return;
    const auto found = candidates();
    if (found.empty())
        return;
    if (!settings_.all) {
        // One at a time: a single update takes the first controller only, a
        // loop the next one once the last has its result.
        if ((!settings_.loop && everStarted_) || !units_.empty())
            return;
        startUnit(found.front());
        return;
    }
    // Two of the same IDs at once: from the first line on, the trace names
    // each by its port.
    std::map<std::pair<std::uint16_t, std::uint16_t>, int> sameIds;
    for (const DevicePtr& dev : found)
        ++sameIds[{dev->vendorId(), dev->productId()}];
    for (const auto& [key, unit] : units_) {
        if (unit->device)
            ++sameIds[{unit->device->vendorId(), unit->device->productId()}];
    }
    if (std::any_of(sameIds.begin(), sameIds.end(), [](const auto& e) { return e.second > 1; }))
        devicelink::trace::namePorts();
    for (const DevicePtr& dev : found) {
        // A unit started or ended since the list was taken keeps its port.
        if (ended_ || !startable(portOf(*dev)) || dev->isGone() || dev->isClaimed())
            continue;
        startUnit(dev);
    }
}

void Gang::claimFor(Unit& unit, const DevicePtr& dev, AfterClaim next) {
    // A new stage: a deadline set before the claim finds nothing to end.
    const int stage = ++unit.stage;
    auto* retry = new devicelink::ClaimRetry(hid_, dev, scaled(timing::kOpenRetryDelay), this);
    unit.claiming = retry;
    retry->start([this, key = unit.key, stage, retry, dev, next](bool claimed) {
        retry->deleteLater();
        const auto it = units_.find(key);
        if (it == units_.end() || it->second->stage != stage)
            return;
        Unit& claimant = *it->second;
        claimant.claiming = nullptr;
        (this->*next)(claimant, dev, claimed);
    });
}

void Gang::startUnit(const DevicePtr& dev) {
    everStarted_ = true;
    const std::string key = portOf(*dev);
    const UnitMode mode = ids_.isLoader(*dev) ? UnitMode::Loader : UnitMode::Normal;
    observer_.unitPlugged(key, mode, idText(*dev));

    auto owned = std::make_unique<Unit>();
    Unit& unit = *owned;
    unit.key = key;
    units_.emplace(key, std::move(owned));
    unitsChanged();
    // Listed before any open, so even a unit that cannot be opened is known by it.
    unit.serial = QString::fromStdString(dev->info().serial);
    // A loader nobody holds is one a crash left behind: taken, as a
    // controller in normal mode is. Without a usable lock folder the unit
    // goes on as it would have before there were locks.
    core::PortLockAttempt lock = core::takePortLock(
        portKeyOf(dev->info()), QCoreApplication::applicationName().toStdString());
    if (lock.state == core::PortLockState::Held) {
        UnitResult r = resultOf(unit, Outcome::Busy, UnitStep::Claim);
        r.heldBy = lock.holder;
        busyElsewhere_.insert(key);
        finishUnit(unit, r);
        return;
    }
    unit.portLock = std::move(lock.lock);
    claimFor(unit, dev, &Gang::firstClaimDone);
}

void Gang::firstClaimDone(Unit& unit, const DevicePtr& dev, bool claimed) {
    const std::string key = unit.key;
    if (!claimed) {
        UnitResult r = resultOf(unit, Outcome::NoAccess, UnitStep::Claim);
        r.cause = refusalOf(hid_.backend(), *dev);
        finishUnit(unit, r);
        return;
    }
    unit.device = dev;
    if (ids_.isLoader(*dev)) {
        unit.oldVersion = QStringLiteral("loader");
        observer_.unitClaimed(key, UnitMode::Loader, idText(*dev), {});
        startWorker(unit, dev);
        return;
    }
    unit.oldVersion = readVersion(*dev);
    observer_.unitClaimed(key, UnitMode::Normal, idText(*dev), unit.oldVersion);
    if (unit.oldVersion == imageVersion_ && !settings_.force) {
        observer_.unitNotice(
            key, Notice{Notice::Kind::LeftAlone, Notice::Why::None, {}, unit.oldVersion});
        UnitResult r = resultOf(unit, Outcome::UpToDate, UnitStep::Claim);
        r.newVersion = unit.oldVersion;
        dev->release();
        finishUnit(unit, r);
        return;
    }
    requestLoader(*dev);
    unit.state = Unit::State::AwaitLoader;
    awaitIdentity(unit, ++unit.stage);
    // It may be listed already when the backend was quick.
    resumeUnits();
}

void Gang::awaitIdentity(Unit& unit, int stage) {
    unit.shownPhase = Phase::Restart;
    observer_.unitPhase(unit.key, Phase::Restart);
    const auto wait =
        unit.state == Unit::State::AwaitLoader ? timing::kLoaderWait : timing::kRestartWait;
    QTimer::singleShot(scaled(wait), this,
                       [this, key = unit.key, stage] { deadlinePassed(key, stage); });
}

void Gang::deadlinePassed(const std::string& key, int stage) {
    const auto it = units_.find(key);
    if (it == units_.end() || it->second->stage != stage)
        return;
    Unit& unit = *it->second;
    if (unit.state == Unit::State::AwaitLoader) {
        UnitResult r = resultOf(unit, Outcome::Failed, UnitStep::AwaitLoader);
        r.cause = restartProblem(Problem::NoLoader);
        if (unit.device)
            unit.device->release();
        finishUnit(unit, r);
        return;
    }
    finishUnit(unit, resultOf(unit, Outcome::NotBack, UnitStep::AwaitComeback));
}

void Gang::startWorker(Unit& unit, const DevicePtr& loader) {
    if (loader->isClaimed()) {
        runWorker(unit, loader);
        return;
    }
    claimFor(unit, loader, &Gang::loaderClaimDone);
}

void Gang::loaderClaimDone(Unit& unit, const DevicePtr& loader, bool claimed) {
    if (!claimed) {
        UnitResult r = resultOf(unit, Outcome::NoAccess, UnitStep::AwaitLoader);
        r.cause = refusalOf(hid_.backend(), *loader);
        finishUnit(unit, r);
        return;
    }
    observer_.unitClaimed(unit.key, UnitMode::Loader, idText(*loader), {});
    runWorker(unit, loader);
}

void Gang::runWorker(Unit& unit, const DevicePtr& loader) {
    ++unit.stage; // the wait for the loader is over
    unit.state = Unit::State::Updating;
    unit.device = loader;
    std::copy(image_.begin(), image_.end(), unit.buffers.image.begin());
    clearCommandBytes(unit.buffers.out);

    const std::string key = unit.key;
    unit.host = std::make_unique<UnitHost>(
        [this, key](const UnitEvent& event) {
            mailbox_.post([this, key, event] { onUnitEvent(key, event); });
        },
        settings_.speed);
    // The units share the journal: the old entries go here, on the owning
    // thread, sparing those of every unit under way and of every controller
    // present (the next units, started right after).
    JournalSpare spare;
    for (const auto& [otherKey, other] : units_) {
        if (other->device)
            spare.add(portKeyOf(other->device->info()));
    }
    spare.addControllers(hid_.devices(), ids_);
    UnitUpdate::pruneJournalFor(loader->info(), std::move(spare));

    UpdateBuffers* buffers = &unit.buffers;
    UnitHost* host = unit.host.get();
    UnitIdentity identity{unit.serial.toStdString(), settings_.keepBlockFrom};
    unit.worker = std::thread([this, key, buffers, host, loader, identity] {
        // Each of an update's some 450 paced waits may end up to the
        // system's timer slack late: the waits never end early, so this is
        // the one delay they can shed.
        const SharpWaits sharp;
        UpdateContext context = buffers->context(loader);
        context.stop = &host->stopRequested();
        UnitUpdate work(context, *host, identity);
        PhaseResult result = work.update();
        const UpdateVerdict verdict = work.verdictOf(result);
        if (result)
            result = work.reset();
        mailbox_.post([this, key, result, verdict, facts = work.keepBlock()] {
            workerDone(key, result, verdict, facts);
        });
    });
}

void Gang::onUnitEvent(const std::string& key, const UnitEvent& event) {
    const auto it = units_.find(key);
    if (it == units_.end())
        return;
    Unit& unit = *it->second;
    if (const Phase* phase = std::get_if<Phase>(&event)) {
        if (shownPhase(*phase) != unit.shownPhase) {
            unit.shownPhase = shownPhase(*phase);
            observer_.unitPhase(key, unit.shownPhase);
        }
    } else if (const UnitProgress* progress = std::get_if<UnitProgress>(&event)) {
        observer_.unitProgress(key, progress->fraction, progress->secondsLeft);
    } else if (const Notice* notice = std::get_if<Notice>(&event)) {
        observer_.unitNotice(key, *notice);
    }
}

void Gang::workerDone(const std::string& key, const PhaseResult& result,
                      const UpdateVerdict& verdict, const KeepBlockFacts& facts) {
    const auto it = units_.find(key);
    if (it == units_.end())
        return;
    Unit& unit = *it->second;
    unit.worker.join();
    unit.host.reset();
    unit.keepBlock = facts;
    if (!result) {
        UnitResult r = resultOf(unit, Outcome::Failed, UnitStep::Update);
        r.cause = result;
        r.journalEntry = verdict.journalEntry;
        unit.device->release();
        finishUnit(unit, r);
        return;
    }
    unit.state = Unit::State::AwaitComeback;
    awaitIdentity(unit, ++unit.stage);
    resumeUnits();
}

void Gang::cameBack(Unit& unit, const DevicePtr& normal) {
    claimFor(unit, normal, &Gang::comebackClaimDone);
}

void Gang::comebackClaimDone(Unit& unit, const DevicePtr& normal, bool claimed) {
    if (!claimed) {
        UnitResult r = resultOf(unit, Outcome::NoAccess, UnitStep::AwaitComeback);
        r.cause = refusalOf(hid_.backend(), *normal);
        finishUnit(unit, r);
        return;
    }
    UnitResult r = resultOf(unit, unit.keepBlock.missing ? Outcome::KeepBlockMissing : Outcome::Ok,
                            UnitStep::AwaitComeback);
    r.newVersion = readVersion(*normal);
    normal->release();
    observer_.unitCameBack(unit.key, r.newVersion);
    if (r.newVersion != imageVersion_) {
        r.outcome = Outcome::Failed;
        r.cause = restartProblem(Problem::OtherVersion);
    }
    finishUnit(unit, r);
}

void Gang::handleUnplug(const DevicePtr& dev) {
    const std::string key = portOf(*dev);
    const auto it = units_.find(key);
    if (it != units_.end() && it->second->device == dev) {
        // A restart or an unplug: the worker, if any, sees the device gone at
        // its next transfer; this identity is never used again.
        dev->release();
    }
    if (it != units_.end() && it->second->claiming && it->second->claiming->device() == dev)
        it->second->takenAway = true;
    // A finished controller taken away: the next one plugged in there is new.
    // One another program is updating restarts meanwhile: still its.
    if (done_.count(key) && it == units_.end() &&
        !(busyElsewhere_.count(key) && core::portLockHolder(portKeyOf(dev->info())))) {
        const auto& list = hid_.devices();
        const bool stillThere = std::any_of(list.begin(), list.end(), [&](const DevicePtr& d) {
            return portOf(*d) == key && !d->isGone();
        });
        if (!stillThere) {
            done_.erase(key);
            busyElsewhere_.erase(key);
        }
    }
}

UnitResult Gang::resultOf(const Unit& unit, Outcome outcome, UnitStep step) const {
    UnitResult r;
    r.port = unit.key;
    r.oldVersion = unit.oldVersion;
    r.serial = unit.serial;
    r.outcome = outcome;
    r.step = step;
    r.keepBlockRestored = unit.keepBlock.restored;
    r.journalKeptAs = unit.keepBlock.keptAs;
    r.keepBlockMissing = unit.keepBlock.missing;
    r.keepBlockCandidates = unit.keepBlock.candidates;
    if (!unit.keepBlock.entryFile.isEmpty())
        r.keepBlockSaved = unit.keepBlock.saved;
    return r;
}

void Gang::finishUnit(Unit& unit, UnitResult result) {
    result.seconds = secondsSince(unit.started);
    const std::string key = unit.key;
    // Its unplug has been and gone: waiting for it would leave the next
    // controller on the port alone.
    if (!unit.takenAway)
        done_.insert(key);
    if (unit.claiming) {
        unit.claiming->cancel();
        unit.claiming->deleteLater();
    }
    if (unit.host)
        unit.host->requestStop();
    if (unit.worker.joinable())
        unit.worker.join();
    units_.erase(key); // `unit` is gone from here on
    observer_.unitResult(result);
    unitsChanged();
    queueScan();
}

void Gang::unitsChanged() {
    QStringList ports;
    for (const auto& [key, unit] : units_)
        ports << QString::fromStdString(key);
    sleepLock_.hold(ports);
    if (busyChanged)
        busyChanged(!units_.empty());
}

void Gang::checkDone() {
    if (ended_ || !units_.empty() || scanQueued_)
        return;
    if (stopping_) {
        end(RunEnd::Interrupted);
        return;
    }
    if (!settings_.loop && everStarted_)
        end(RunEnd::Done);
}

void Gang::interrupt() {
    if (ended_)
        return;
    stopping_ = true;
    if (units_.empty())
        end(RunEnd::Interrupted);
}

void Gang::end(RunEnd how) {
    if (ended_)
        return;
    ended_ = true;
    if (finished)
        finished(how);
}

} // namespace quelmar::update
