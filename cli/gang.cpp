/*
 * Takes each controller through a small state machine keyed by its port: claim, version check,
 * restart into the loader, update on a worker thread, RESET, and a last version check in normal
 * mode. Device list changes lead to scan(), which hands newly listed identities to waiting units
 * and then starts new units. A worker uses only its unit's buffers and host, and posts progress
 * and its result through the mailbox, so the maps and flags need no lock. Timers and posted
 * messages carry the port key, not a Unit pointer, and look the unit up again. Each outcome ends
 * in finishUnit(), which drops the unit, then ends the run or scans again.
 */
#include "cli/gang.h"

#include "cli/exit_codes.h"
#include "cli/options.h"
#include "core/loader_reports.h"
#include "devicelink/trace.h"
#include "update/discovery.h"
#include "update/update_context.h"
#include "update/update_phases.h"

#include <QTimer>

#include <algorithm>
#include <thread>

namespace quelmar::cli {

using devicelink::DevicePtr;
using namespace std::chrono_literals;

namespace {

// A controller restarts in about a second; these leave it ten.
constexpr auto kLoaderWait = 10s;
constexpr auto kComebackWait = 10s;

// Both IDs are padded to four hex digits: 0x1a2b and 0x3c give "1A2B:003C".
QString idText(const DevicePtr& dev) {
    return QStringLiteral("%1:%2")
        .arg(dev->vendorId(), 4, 16, QChar('0'))
        .arg(dev->productId(), 4, 16, QChar('0'))
        .toUpper();
}

QString portText(const std::string& key) {
    return QString::fromStdString(key);
}

// The steady clock keeps durations right when the system time is changed during an update.
double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The phase names people see: the echo and the data belong to the write.
QString shownPhase(Phase phase) {
    // Three phases share the name "write", so onProgress(), which compares names, reports that
    // step once and not three times.
    switch (phase) {
    case Phase::KeepBlock:
        return QStringLiteral("keep block");
    case Phase::Erase:
        return QStringLiteral("erase");
    case Phase::Write:
    case Phase::Echo:
    case Phase::Data:
        return QStringLiteral("write");
    case Phase::Verify:
        return QStringLiteral("verify");
    case Phase::Reset:
        return QStringLiteral("reset");
    }
    return QStringLiteral("write");
}

const QString kRestart = QStringLiteral("restart");

} // namespace

// Held by pointer in units_, so its address stays the same while other units come and go. The
// worker keeps raw pointers to `buffers` and `host`, so a Unit may be destroyed only after its
// worker is joined; destroying a joinable std::thread would also terminate the program.
struct Gang::Unit {
    // A unit first seen in loader mode goes to Updating at once, without a wait in AwaitLoader.
    enum class State { AwaitLoader, Updating, AwaitComeback };

    std::string key;
    State state = State::AwaitLoader;
    DevicePtr device; // the identity claimed now
    QString oldVersion;
    QString shownPhase;
    int stage = 0; // grows with every wait, so an old deadline finds nothing
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    UpdateBuffers buffers; // this unit's own: its keep block is nobody else's
    std::unique_ptr<UnitHost> host;
    std::thread worker;
};

// The image is kept as a span, not copied, so its bytes must outlive this object, as must `hid`
// and `reporter`.
Gang::Gang(devicelink::HidController& hid, Reporter& reporter,
           std::span<const std::uint8_t, kFwSize> image, QString imageVersion,
           GangSettings settings)
    : hid_(hid), reporter_(reporter), image_(image), imageVersion_(std::move(imageVersion)),
      settings_(std::move(settings)) {
    hid_.onDeviceChange = [this] {
        handleDeviceChange();
    };
    hid_.onUnplug = [this](const DevicePtr& dev) {
        handleUnplug(dev);
    };
}

// The callbacks hold `this`, so they are cleared before anything else. Joining blocks until each
// running worker has ended, because the workers still use the mailbox and their unit's buffers.
Gang::~Gang() {
    hid_.onDeviceChange = nullptr;
    hid_.onUnplug = nullptr;
    for (auto& [key, unit] : units_) {
        if (unit->worker.joinable())
            unit->worker.join();
    }
}

// Whole milliseconds: 10 s at speed 20 becomes 500 ms. The speed must not be 0.
std::chrono::milliseconds Gang::scaled(std::chrono::milliseconds ms) const {
    return ms / settings_.speed;
}

bool Gang::isNormal(const DevicePtr& dev) const {
    return vidMatches(dev->vendorId(), settings_.normalVid);
}

bool Gang::isLoader(const DevicePtr& dev) const {
    return dev->vendorId() == settings_.loaderVid;
}

// The key has to survive a restart, since resumeUnits() finds a waiting unit only when its next
// identity yields the same key.
std::string Gang::keyOf(const DevicePtr& dev) {
    // A backend that cannot tell the port has unique paths at least.
    return dev->info().port.empty() ? dev->info().path : dev->info().port;
}

// claimAt() takes a position in the current list, so the device is looked up there first. `error`
// is set only when this returns false.
bool Gang::claim(const DevicePtr& dev, std::string& error) {
    const auto& list = hid_.devices();
    const auto pos = std::find(list.begin(), list.end(), dev);
    if (pos == list.end()) {
        error = "gone before it could be opened";
        return false;
    }
    DevicePtr claimed;
    // The second test makes sure that the claimed device is the one asked for, not another that
    // took its position.
    if (hid_.claimAt(static_cast<int>(pos - list.begin()), claimed) && claimed == dev)
        return true;
    error = "it cannot be opened";
    return false;
}

QString Gang::readVersion(const DevicePtr& dev) {
    // Characters 12, 13 and 14 (from 1) of string 200 give "M.mm".
    const std::string text = dev->indexedString(kVersionStringIndex);
    // Indexes 11 to 13 are read, so at least 14 characters are needed. With '1' at index 11 and
    // "05" after it, the result is "1.05"; a shorter string gives "?".
    if (text.size() <= 13)
        return QStringLiteral("?");
    return QString::fromLatin1(&text[11], 1) + QLatin1Char('.') + QString::fromLatin1(&text[12], 2);
}

// The first report of the device list, even an empty one, decides whether the run can go on at
// all; later ones only scan.
void Gang::handleDeviceChange() {
    if (ended_)
        return;
    if (!firstScanDone_) {
        firstScanDone_ = true;
        firstScan();
        return;
    }
    scan();
}

// Settles the cases that are judged once, at the start: too many controllers for a single update,
// or none. candidates() has already applied --port, so a chosen port is not refused because other
// ports are occupied. A loop skips both checks.
void Gang::firstScan() {
    const auto found = candidates();
    if (!settings_.all && !settings_.loop && found.size() > 1) {
        QStringList ports;
        for (const DevicePtr& dev : found)
            ports << portText(keyOf(dev));
        reporter_.error(QStringLiteral("%1 controllers are present (ports %2): pick one with "
                                       "--port PORT, or update them all with --all.")
                            .arg(found.size())
                            .arg(ports.join(QStringLiteral(", "))));
        end(kExitUsage);
        return;
    }
    if (found.empty() && !settings_.loop) {
        if (settings_.waitSeconds == 0) {
            reporter_.error(QStringLiteral("No controller found. Plug one in, or give it time "
                                           "with --wait SECONDS."));
            end(kExitNoDevice);
            return;
        }
        // With kWaitForever no timer is set, and the run waits until a controller comes or it is
        // interrupted.
        if (settings_.waitSeconds != kWaitForever) {
            const int seconds = settings_.waitSeconds;
            // The timer is not cancelled when a controller arrives; it finds everStarted_ set and
            // does nothing. Passing `this` as context drops it if the Gang is destroyed first.
            QTimer::singleShot(std::chrono::seconds(seconds), this, [this, seconds] {
                if (everStarted_ || ended_)
                    return;
                reporter_.error(QStringLiteral("No controller was plugged in within %1 s. Check "
                                               "the cable and the hub, or wait longer with "
                                               "--wait.")
                                    .arg(seconds));
                end(kExitNoDevice);
            });
        }
        reporter_.say(QStringLiteral("Waiting for a controller..."));
    }
    scan();
}

void Gang::scan() {
    resumeUnits();
    startNewUnits();
}

// A unit's next identity has appeared on its port.
void Gang::resumeUnits() {
    // Works on a copy, because cameBack() can finish a unit and so re-enter scan() while this loop
    // runs. Units are looked up by key on every turn for the same reason: an earlier turn may have
    // erased one.
    const std::vector<DevicePtr> listed = hid_.devices();
    for (const DevicePtr& dev : listed) {
        if (dev->isClaimed() || dev->isGone())
            continue;
        const auto it = units_.find(keyOf(dev));
        if (it == units_.end())
            continue;
        Unit& unit = *it->second;
        // The mode must fit the state: a normal identity still listed while the loader is awaited
        // is passed over, and so is a loader while normal mode is awaited.
        if (unit.state == Unit::State::AwaitLoader && isLoader(dev))
            startWorker(unit, dev);
        else if (unit.state == Unit::State::AwaitComeback && isNormal(dev))
            cameBack(unit, dev);
    }
}

// A controller can be started if it is present, unclaimed, in one of the two known modes, on the
// chosen port if there is one, and its port has neither a running unit nor a result. The last rule
// keeps an updated controller from being taken again when it returns in normal mode.
std::vector<DevicePtr> Gang::candidates() const {
    std::vector<DevicePtr> found;
    for (const DevicePtr& dev : hid_.devices()) {
        if (dev->isClaimed() || dev->isGone() || (!isNormal(dev) && !isLoader(dev)))
            continue;
        const std::string key = keyOf(dev);
        if (units_.count(key) || done_.count(key))
            continue;
        if (settings_.port && *settings_.port != key)
            continue;
        found.push_back(dev);
    }
    return found;
}

void Gang::startNewUnits() {
    // After an interrupt no new unit starts, while resumeUnits() still serves the running ones so
    // that they can reach their end.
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
    // Running units count too: one in progress and one newcomer with the same IDs make 2, which is
    // enough to name the ports.
    for (const auto& [key, unit] : units_) {
        if (unit->device)
            ++sameIds[{unit->device->vendorId(), unit->device->productId()}];
    }
    if (std::any_of(sameIds.begin(), sameIds.end(), [](const auto& e) { return e.second > 1; }))
        devicelink::trace::namePorts();
    for (const DevicePtr& dev : found)
        startUnit(dev);
}

// The unit is entered in units_ before the claim, so a failed claim takes the same way out through
// finishUnit() as any other result. everStarted_ is set even then, which lets checkDone() end a
// single run. After finishUnit() the reference `unit` is dead, hence the returns.
void Gang::startUnit(const DevicePtr& dev) {
    everStarted_ = true;
    const std::string key = keyOf(dev);
    const bool loader = isLoader(dev);
    const QString mode = loader ? QStringLiteral("loader") : QStringLiteral("normal");
    reporter_.plugged(key, mode, idText(dev));

    auto owned = std::make_unique<Unit>();
    Unit& unit = *owned;
    unit.key = key;
    units_.emplace(key, std::move(owned));
    if (busyChanged)
        busyChanged(true);

    std::string error;
    if (!claim(dev, error)) {
        UnitResult r;
        r.port = key;
        r.outcome = Outcome::NoAccess;
        r.reason = QString::fromStdString(error);
        reporter_.error(
            QStringLiteral("The controller at port %1 is present but cannot be opened. ")
                .arg(portText(key)) +
            kUdevHint);
        finishUnit(unit, r);
        return;
    }
    unit.device = dev;
    // No version is read in loader mode, so the word "loader" stands in its place. startWorker()
    // sees that the device is claimed and does not claim it again.
    if (loader) {
        unit.oldVersion = QStringLiteral("loader");
        reporter_.claimed(key, mode, idText(dev), {});
        startWorker(unit, dev);
        return;
    }
    unit.oldVersion = readVersion(dev);
    reporter_.claimed(key, mode, idText(dev), unit.oldVersion);
    if (unit.oldVersion == imageVersion_ && !settings_.force) {
        reporter_.notice(key, QStringLiteral("already runs firmware %1; left alone (--force "
                                             "updates it anyway)")
                                  .arg(imageVersion_));
        UnitResult r;
        r.port = key;
        r.oldVersion = unit.oldVersion;
        r.newVersion = unit.oldVersion;
        r.outcome = Outcome::UpToDate;
        // finishUnit() does not release the device, so it has to be released here.
        dev->release();
        finishUnit(unit, r);
        return;
    }
    // The answer does not matter: the controller restarts into its loader
    // and comes back on the same port with the loader's IDs.
    (void)dev->indexedString(kEnterLoaderStringIndex);
    unit.state = Unit::State::AwaitLoader;
    // The timer is set before resumeUnits(), which may start the worker at once and raise the
    // stage again.
    awaitIdentity(unit, ++unit.stage);
    // It may be listed already when the backend was quick.
    resumeUnits();
}

// The state must be set before the call, as it selects the wait. Setting shownPhase to the restart
// makes the next phase from the worker count as a change.
void Gang::awaitIdentity(Unit& unit, int stage) {
    unit.shownPhase = kRestart;
    reporter_.phase(unit.key, kRestart);
    const auto wait = unit.state == Unit::State::AwaitLoader ? kLoaderWait : kComebackWait;
    QTimer::singleShot(scaled(wait), this,
                       [this, key = unit.key, stage] { deadlinePassed(key, stage); });
}

// Ends a wait that was not answered. The stage tells a live deadline from an old one: the loader
// wait starts with stage 1, startWorker() raises it to 2, so the first timer finds 2 and returns.
// The wait for normal mode then has stage 3, and cameBack() makes it 4.
void Gang::deadlinePassed(const std::string& key, int stage) {
    const auto it = units_.find(key);
    if (it == units_.end() || it->second->stage != stage)
        return;
    Unit& unit = *it->second;
    UnitResult r;
    r.port = key;
    r.oldVersion = unit.oldVersion;
    if (unit.state == Unit::State::AwaitLoader) {
        r.outcome = Outcome::Failed;
        r.phase = kRestart;
        r.reason = QStringLiteral("did not restart into its loader");
        reporter_.error(QStringLiteral("The controller at port %1 did not restart into its loader "
                                       "within %2 s. Unplug it, plug it in again and run the "
                                       "update again.")
                            .arg(portText(key))
                            .arg(kLoaderWait.count()));
        if (unit.device)
            unit.device->release();
    } else {
        // Only the wait for normal mode gets here, since no timer carries the stage of a unit in
        // Updating. The image was verified before RESET, so this is not counted as a failed
        // update.
        r.outcome = Outcome::NotBack;
        reporter_.error(QStringLiteral("The controller at port %1 was updated and reset but did "
                                       "not come back in normal mode within %2 s. Unplug it and "
                                       "plug it in again; 'quelmar-d115-cli list' shows its "
                                       "version.")
                            .arg(portText(key))
                            .arg(kComebackWait.count()));
    }
    finishUnit(unit, r);
}

// Reached with a loader that startUnit() has claimed already, or with one that resumeUnits() found
// and that still has to be claimed. On a failed claim the unit is finished and `unit` must not be
// used by the caller.
void Gang::startWorker(Unit& unit, const DevicePtr& loader) {
    if (!loader->isClaimed()) {
        std::string error;
        if (!claim(loader, error)) {
            UnitResult r;
            r.port = unit.key;
            r.oldVersion = unit.oldVersion;
            r.outcome = Outcome::NoAccess;
            reporter_.error(QStringLiteral("The controller at port %1 restarted into its loader, "
                                           "but the loader cannot be opened. ")
                                .arg(portText(unit.key)) +
                            kUdevHint);
            finishUnit(unit, r);
            return;
        }
        reporter_.claimed(unit.key, QStringLiteral("loader"), idText(loader), {});
    }
    ++unit.stage; // the wait for the loader is over
    unit.state = Unit::State::Updating;
    unit.device = loader;
    // Each unit gets its own copy of the image, so parallel workers share no buffer.
    std::copy(image_.begin(), image_.end(), unit.buffers.image.begin());
    clearCommandBytes(unit.buffers.out);

    const std::string key = unit.key;
    // This callback only posts a copy of the progress; onProgress() does the work when the mailbox
    // delivers it, so the worker never touches the unit or the reporter.
    unit.host = std::make_unique<UnitHost>(
        [this, key](const UnitProgress& p) {
            mailbox_.post([this, key, p] { onProgress(key, p); });
        },
        settings_.speed);
    // The thread gets pointers to the two parts it needs, and its own copies of the key and the
    // device, so it does not read Unit fields that the main thread changes.
    UpdateBuffers* buffers = &unit.buffers;
    UnitHost* host = unit.host.get();
    unit.worker = std::thread([this, key, buffers, host, loader] {
        UpdateContext context = buffers->context(loader);
        UpdatePhases phases(context, *host);
        PhaseResult result = phases.run();
        if (result) {
            // The update's verdict, where the window writes it: before RESET.
            traceResult(loader->info(), result);
            // Verified: RESET at once, nothing read after it; the loader leaves.
            host->phaseStarted(Phase::Reset);
            // A RESET that cannot be written turns the verified result into a failure of phase
            // Reset, with -1 because no block is concerned.
            buildReset(buffers->out, static_cast<std::uint16_t>(buffers->walkAddr));
            if (!loader->writeReport(buffers->out))
                result = PhaseResult::failed(Phase::Reset, "write failed", -1,
                                             static_cast<std::uint32_t>(buffers->walkAddr));
            else
                result = PhaseResult::done(Phase::Reset);
        }
        // Posting is the worker's last act, so the join in workerDone() has next to nothing to
        // wait for.
        mailbox_.post([this, key, result] { workerDone(key, result); });
    });
}

// The unit is looked up because it may have been finished between the post and this call.
void Gang::onProgress(const std::string& key, const UnitProgress& p) {
    const auto it = units_.find(key);
    if (it == units_.end())
        return;
    Unit& unit = *it->second;
    switch (p.kind) {
    case UnitProgress::Kind::Phase:
        if (shownPhase(p.phase) != unit.shownPhase) {
            unit.shownPhase = shownPhase(p.phase);
            reporter_.phase(key, unit.shownPhase);
        }
        break;
    case UnitProgress::Kind::Percent:
        reporter_.progress(key, p.percent, p.secondsLeft);
        break;
    case UnitProgress::Kind::Notice:
        reporter_.notice(key, p.text);
        break;
    }
}

void Gang::workerDone(const std::string& key, PhaseResult result) {
    const auto it = units_.find(key);
    if (it == units_.end())
        return;
    Unit& unit = *it->second;
    // Join first: the worker uses the host until it ends, so the host may be freed only
    // afterwards.
    unit.worker.join();
    unit.host.reset();
    if (!result) {
        const DevicePtr dev = unit.device;
        devicelink::trace::fail(dev->info(), describe(result));
        // A failed RESET follows a verified update, whose RESULT is written.
        if (result.phase != Phase::Reset)
            traceResult(dev->info(), result);
        UnitResult r;
        r.port = key;
        r.oldVersion = unit.oldVersion;
        r.outcome = Outcome::Failed;
        // The name is passed with its length, so it need not end in a null character.
        r.phase = QString::fromLatin1(phaseName(result.phase).data(),
                                      static_cast<qsizetype>(phaseName(result.phase).size()));
        r.block = result.block;
        r.address = result.address;
        r.reason =
            QString::fromLatin1(result.reason.data(), static_cast<qsizetype>(result.reason.size()));
        reporter_.error(QStringLiteral("The update of the controller at port %1 failed: %2. It "
                                       "stays in its loader: plug it in again and run the update "
                                       "again.")
                            .arg(portText(key), QString::fromStdString(describe(result))));
        dev->release();
        finishUnit(unit, r);
        return;
    }
    reporter_.progress(key, 100, 0);
    // The state goes first, because awaitIdentity() reads it to choose the wait and
    // deadlinePassed() to choose the outcome.
    unit.state = Unit::State::AwaitComeback;
    awaitIdentity(unit, ++unit.stage);
    resumeUnits();
}

// The claim serves only to read the version, and is given back at once. Success needs that version
// to equal the image's, so an unreadable "?" is reported as another version.
void Gang::cameBack(Unit& unit, const DevicePtr& normal) {
    std::string error;
    UnitResult r;
    r.port = unit.key;
    r.oldVersion = unit.oldVersion;
    // Makes the pending comeback deadline stale, whatever the outcome below.
    ++unit.stage;
    if (!claim(normal, error)) {
        r.outcome = Outcome::NoAccess;
        reporter_.error(QStringLiteral("The controller at port %1 came back but cannot be opened "
                                       "to read its version. ")
                            .arg(portText(unit.key)) +
                        kUdevHint);
        finishUnit(unit, r);
        return;
    }
    r.newVersion = readVersion(normal);
    normal->release();
    reporter_.cameBack(unit.key, r.newVersion);
    r.outcome = Outcome::Ok;
    if (r.newVersion != imageVersion_) {
        r.outcome = Outcome::Failed;
        r.phase = kRestart;
        r.reason = QStringLiteral("came back with another version");
        reporter_.error(QStringLiteral("The controller at port %1 came back with firmware %2, not "
                                       "%3. Run the update again with --force.")
                            .arg(portText(unit.key), r.newVersion, imageVersion_));
    }
    finishUnit(unit, r);
}

// Does not change a unit's state or give it a result: a restart looks like an unplug, so the
// worker's result or the deadline decides.
void Gang::handleUnplug(const DevicePtr& dev) {
    const std::string key = keyOf(dev);
    const auto it = units_.find(key);
    if (it != units_.end() && it->second->device == dev) {
        // A restart or an unplug: the worker, if any, sees the device gone at
        // its next transfer; this identity is never used again.
        dev->release();
    }
    // A finished controller taken away: the next one plugged in there is new.
    if (done_.count(key) && it == units_.end()) {
        // The port is freed only when nothing present is listed on it. If the loader's unplug is
        // told after the controller is back in normal mode, the port stays marked and the same
        // controller is not updated twice.
        const auto& list = hid_.devices();
        const bool stillThere = std::any_of(list.begin(), list.end(), [&](const DevicePtr& d) {
            return keyOf(d) == key && !d->isGone();
        });
        if (!stillThere)
            done_.erase(key);
    }
}

// The one way out for every unit. The key is copied because it dies with the unit, and the port
// enters done_ before the scan, which would otherwise pick the same controller again. checkDone()
// comes before that scan, so a finished single run starts nothing more.
void Gang::finishUnit(Unit& unit, UnitResult result) {
    result.seconds = secondsSince(unit.started);
    reporter_.result(result);
    exitCode_.add(result.outcome);
    tally_.add(result.outcome);
    const std::string key = unit.key;
    done_.insert(key);
    if (unit.worker.joinable())
        unit.worker.join();
    units_.erase(key); // `unit` is gone from here on
    if (busyChanged)
        busyChanged(!units_.empty());
    checkDone();
    if (!ended_)
        scan();
}

// An interrupted run ends with 130 whatever its units' results were. Otherwise the smallest
// failure code counts: one unit not back (4) and one without access (5) give 4. A loop ends only
// by interrupt.
void Gang::checkDone() {
    if (ended_ || !units_.empty())
        return;
    if (stopping_) {
        end(kExitInterrupted);
        return;
    }
    if (!settings_.loop && everStarted_)
        end(exitCode_.code());
}

// With units running this only sets the flag; the last finishUnit() then ends the run through
// checkDone().
void Gang::interrupt() {
    if (ended_)
        return;
    stopping_ = true;
    if (units_.empty()) {
        reporter_.error(QStringLiteral("Interrupted."));
        end(kExitInterrupted);
        return;
    }
    reporter_.error(QStringLiteral("Interrupted: the running update goes on to its end (about "
                                   "15 s), then the program stops. Press Ctrl-C again to stop at "
                                   "once."));
}

// ended_ is set before anything is called, so a nested call returns and `finished` is called at
// most once. A loop prints its tally even with no units, --all only if there was one.
void Gang::end(int code) {
    if (ended_)
        return;
    ended_ = true;
    if (settings_.loop || settings_.all) {
        tally_.seconds = secondsSince(started_);
        if (tally_.units > 0 || settings_.loop)
            reporter_.tally(tally_);
    }
    if (finished)
        finished(code);
}

} // namespace quelmar::cli
