// quelmar-usbip-device: the controller, emulated from the shared model and
// plugged into this machine's vhci-hcd, for the end-to-end tests in a VM.
//   quelmar-usbip-device [--scenario NAME] [--mode normal|loader] [--drop-at N] [--dump DIR]
//                        [--late-echo] [--flash-file FILE] [--cut-at-erase FILE] [--unit N]
//                        [--loader-delay MS] [--normal-delay MS]
// Runs until SIGTERM or SIGINT; then it unplugs and writes its dumps.
// --drop-at N: in loader mode, drops off the bus right after taking output
// report N (1 = the first), once; SIGUSR1 then brings it back in loader mode
// on the same port.
// --late-echo: holds back the WRITE's echo, as a loader still busy with its
// erase, until SIGUSR2; then the echo waits in the endpoint for whoever
// reads next, and the loader takes commands again.
// --flash-file FILE: the flash lives in FILE: taken from it when it holds a
// whole flash, and every change written to it at once.
// --cut-at-erase FILE: the power fails once the programmed range has been
// erased: the controller writes FILE, for the host that then kills the VM,
// and answers nothing more.
// --unit N: the factory flash of controller N (1 = the default), whose keep
// block is its own, so two servers side by side hold different ones.
// --loader-delay MS, --normal-delay MS: how long a restart takes, from the
// request to the loader's identity and from RESET to the normal one (1000
// each by default; 0 attaches again at once).
#include "flash_file.h"
#include "traffic_log.h"
#include "usbip_session.h"
#include "vhci_attach.h"

#include "core/firmware_layout.h"
#include "simulator/controller_model.h"
#include "simulator/ready_schedule.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <poll.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using quelmar::e2e::Clock;
using quelmar::sim::Fault;
using quelmar::sim::Mode;
using quelmar::sim::Request;

// The controller's own timings, as the in-process simulator has them.
constexpr auto kRestartDelay = 1000ms; // from the restart request to the new identity
// The longest restart delay taken; anything longer is a mistyped option.
constexpr int kLongestRestartDelayMs = 60'000;
constexpr auto kReadyAfter = 300ms; // from appearing to the first ready report
constexpr auto kReadyPeriod = 200ms;
constexpr auto kReadyPauseAfterOutput = 500ms; // a command's answer comes first
// Longest sleep of the loop, so a stop request is seen promptly.
constexpr auto kLongestSleep = 50ms;

struct Scenario {
    std::string_view name;
    Mode mode;
    Fault fault;
};

// The same names as the program's --simulate scenarios.
constexpr std::array kScenarios{
    Scenario{"normal", Mode::Normal, Fault::None},
    Scenario{"loader", Mode::Loader, Fault::None},
    Scenario{"no-echo", Mode::Normal, Fault::NoEcho},
    Scenario{"bad-verify", Mode::Normal, Fault::BadVerify},
    Scenario{"unplug-write", Mode::Normal, Fault::UnplugWrite},
    Scenario{"silent", Mode::Normal, Fault::Silent},
    Scenario{"stuck", Mode::Normal, Fault::Stuck},
    Scenario{"leftover-reply", Mode::Normal, Fault::LeftoverReply},
};

volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t comeBackRequested = 0;
volatile std::sig_atomic_t echoRequested = 0;

void onStopSignal(int) {
    stopRequested = 1;
}

void onComeBackSignal(int) {
    comeBackRequested = 1;
}

void onEchoSignal(int) {
    echoRequested = 1;
}

struct Options {
    Mode mode = Mode::Normal;
    Fault fault = Fault::None;
    int dropAt = 0;
    std::string dumpDir;
    bool lateEcho = false;
    std::string flashFile;
    std::string cutMarker;
    int unit = 1;
    std::chrono::milliseconds loaderDelay = kRestartDelay;
    std::chrono::milliseconds normalDelay = kRestartDelay;
};

// A whole number of milliseconds from 0 to kLongestRestartDelayMs.
std::optional<std::chrono::milliseconds> parseDelay(const char* text) {
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || ms < 0 || ms > kLongestRestartDelayMs)
        return std::nullopt;
    return std::chrono::milliseconds(ms);
}

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    std::optional<Mode> mode;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--late-echo") {
            options.lateEcho = true;
            continue;
        }
        if (arg == "--scenario" && value) {
            const auto* known = std::find_if(kScenarios.begin(), kScenarios.end(),
                                             [&](const Scenario& s) { return s.name == value; });
            if (known == kScenarios.end())
                return std::nullopt;
            options.mode = known->mode;
            options.fault = known->fault;
        } else if (arg == "--mode" && value) {
            if (std::string_view(value) != "normal" && std::string_view(value) != "loader")
                return std::nullopt;
            mode = std::string_view(value) == "loader" ? Mode::Loader : Mode::Normal;
        } else if (arg == "--drop-at" && value) {
            options.dropAt = std::atoi(value);
            if (options.dropAt <= 0)
                return std::nullopt;
        } else if (arg == "--dump" && value) {
            options.dumpDir = value;
        } else if (arg == "--flash-file" && value) {
            options.flashFile = value;
        } else if (arg == "--cut-at-erase" && value) {
            options.cutMarker = value;
        } else if (arg == "--unit" && value) {
            options.unit = std::atoi(value);
            if (options.unit <= 0)
                return std::nullopt;
        } else if ((arg == "--loader-delay" || arg == "--normal-delay") && value) {
            const auto delay = parseDelay(value);
            if (!delay)
                return std::nullopt;
            (arg == "--loader-delay" ? options.loaderDelay : options.normalDelay) = *delay;
        } else {
            return std::nullopt;
        }
        ++i;
    }
    if (mode)
        options.mode = *mode;
    return options;
}

void dumpFlash(const Options& options, const quelmar::sim::Flash& flash, const char* name) {
    if (options.dumpDir.empty())
        return;
    std::ofstream out(options.dumpDir + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(flash.data()),
              static_cast<std::streamsize>(flash.size()));
}

// The controller on the bus: attached now and then, with a session per attachment.
class Bus {
public:
    Bus(quelmar::sim::ControllerModel& model, quelmar::e2e::TrafficLog& log, const Options& options)
        : model_(model), log_(log), ready_(kReadyAfter, kReadyPeriod, kReadyPauseAfterOutput),
          dropArmed_(options.dropAt > 0), loaderDelay_(options.loaderDelay),
          normalDelay_(options.normalDelay) {}
    ~Bus() { unplug("stop"); }

    bool plugIn(std::string& error) {
        fd_ = quelmar::e2e::attachFullSpeedDevice(error);
        if (fd_ < 0)
            return false;
        log_.attach(model_.vendorId(), model_.productId());
        std::fprintf(stderr, "quelmar-usbip-device: attached %04X:%04X\n", model_.vendorId(),
                     model_.productId());
        ready_.start(Clock::now());
        session_ = std::make_unique<quelmar::e2e::UsbipSession>(fd_, model_, ready_, log_);
        return true;
    }

    void unplug(const char* reason) {
        if (fd_ < 0)
            return;
        session_.reset();
        ::close(fd_);
        fd_ = -1;
        log_.detach(reason);
    }

    // One turn of the loop: waits for the kernel or the next timer, answers.
    bool runOnce(std::string& error) {
        const Clock::time_point now = Clock::now();
        if (echoRequested) {
            echoRequested = 0;
            releaseLateEcho(now);
        }
        if (waitingForSignal_ && comeBackRequested) {
            waitingForSignal_ = false;
            restartAt_ = now;
        }
        if (fd_ < 0 && restartAt_ && now >= *restartAt_) {
            restartAt_.reset();
            model_.setMode(restartMode_);
            if (!plugIn(error))
                return false;
        }
        pollfd waitFor{fd_, POLLIN, 0};
        const int ready = ::poll(&waitFor, fd_ >= 0 ? 1 : 0, sleepMs(now));
        if (ready > 0 && !session_->serviceOne(Clock::now())) {
            unplug("host hung up");
            return true;
        }
        if (!session_)
            return true;
        session_->flushInput(Clock::now());
        const Request request = session_->takeRequest();
        if (request == Request::None)
            restartFromLoader_ = model_.mode() == Mode::Loader;
        act(request);
        return true;
    }

private:
    // The loader is done with its erase at last and answers the WRITE. No
    // data follows from a program that has given up, so the loader gives up
    // on that write too, finishing it with erased bytes that leave the flash
    // as it is, and takes commands again.
    void releaseLateEcho(Clock::time_point now) {
        if (!model_.hasHeldEcho()) {
            log_.note("no echo held");
            return;
        }
        model_.setEchoHeld(false);
        model_.releaseEcho();
        quelmar::sim::SimReport erased;
        erased.fill(0xFF);
        erased[0] = 0;
        // A report without the command magic is data during a write and
        // ignored after it: the count stops growing when the write is over.
        for (int taken = -1; taken != model_.dataReportsTaken();) {
            taken = model_.dataReportsTaken();
            (void)model_.handleOutput(erased);
        }
        log_.note("late echo queued");
        if (session_)
            session_->flushInput(now);
    }

    int sleepMs(Clock::time_point now) const {
        auto sleep = std::chrono::duration_cast<std::chrono::milliseconds>(kLongestSleep);
        if (fd_ >= 0 && model_.sendsReadyReports())
            sleep = std::min(sleep, std::chrono::duration_cast<std::chrono::milliseconds>(
                                        ready_.nextDue() - now));
        if (restartAt_)
            sleep = std::min(
                sleep, std::chrono::duration_cast<std::chrono::milliseconds>(*restartAt_ - now));
        return static_cast<int>(std::max<long long>(sleep.count(), 0));
    }

    void act(Request request) {
        switch (request) {
        case Request::None:
            return;
        case Request::Vanish:
            unplug("unplugged");
            return;
        case Request::RestartAsLoader:
        case Request::RestartAsNormal:
            // A drop-off in loader mode comes back when the driver says so.
            if (dropArmed_ && request == Request::RestartAsLoader && restartFromLoader_) {
                dropArmed_ = false;
                unplug("dropped");
                restartMode_ = Mode::Loader;
                waitingForSignal_ = true;
                return;
            }
            unplug("restart");
            restartMode_ = request == Request::RestartAsLoader ? Mode::Loader : Mode::Normal;
            restartAt_ =
                Clock::now() + (restartMode_ == Mode::Loader ? loaderDelay_ : normalDelay_);
            return;
        }
    }

    quelmar::sim::ControllerModel& model_;
    quelmar::e2e::TrafficLog& log_;
    quelmar::sim::ReadySchedule ready_;
    int fd_ = -1;
    std::unique_ptr<quelmar::e2e::UsbipSession> session_;
    std::optional<Clock::time_point> restartAt_;
    Mode restartMode_ = Mode::Normal;
    bool dropArmed_;
    const std::chrono::milliseconds loaderDelay_;
    const std::chrono::milliseconds normalDelay_;
    bool waitingForSignal_ = false;
    // The mode the controller was in at the last exchange.
    bool restartFromLoader_ = false;
};

bool programmedRangeErased(const quelmar::sim::Flash& flash) {
    return std::all_of(flash.begin() + quelmar::kProgStart, flash.begin() + quelmar::kProgEnd,
                       [](std::uint8_t b) { return b == 0xFF; });
}

// The power fails: the host learns of it from the marker and kills the VM;
// until then the controller answers nothing, as one without power.
void cutPower(const std::string& marker) {
    std::ofstream(marker) << "erased\n";
    std::fprintf(stderr, "quelmar-usbip-device: power cut after the erase\n");
    while (!stopRequested)
        ::poll(nullptr, 0, static_cast<int>(kLongestSleep.count()));
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fprintf(
            stderr,
            "usage: %s [--scenario NAME] [--mode normal|loader] [--drop-at N] [--dump DIR]\n"
            "          [--late-echo] [--flash-file FILE] [--cut-at-erase FILE] [--unit N]\n"
            "          [--loader-delay MS] [--normal-delay MS]\n"
            "scenarios:",
            argv[0]);
        for (const Scenario& s : kScenarios)
            std::fprintf(stderr, " %.*s", static_cast<int>(s.name.size()), s.name.data());
        std::fprintf(stderr, "\n");
        return 2;
    }

    struct sigaction action {};
    action.sa_handler = onStopSignal; // no SA_RESTART: poll returns at once
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    struct sigaction comeBack {};
    comeBack.sa_handler = onComeBackSignal;
    sigaction(SIGUSR1, &comeBack, nullptr);
    struct sigaction echo {};
    echo.sa_handler = onEchoSignal;
    sigaction(SIGUSR2, &echo, nullptr);
    std::signal(SIGPIPE, SIG_IGN); // a write after the kernel hung up must not kill us

    quelmar::sim::ControllerModel model(options->unit);
    model.setMode(options->mode);
    model.setFault(options->fault);
    if (options->dropAt > 0)
        model.setDropOff(options->dropAt, true);
    model.setEchoHeld(options->lateEcho);
    quelmar::e2e::FlashFile flashFile;
    std::string error;
    if (!options->flashFile.empty() && !flashFile.open(options->flashFile, model.flash(), error)) {
        std::fprintf(stderr, "quelmar-usbip-device: %s\n", error.c_str());
        return 1;
    }
    const bool cutArmed = !options->cutMarker.empty() && !programmedRangeErased(model.flash());
    dumpFlash(*options, model.flash(), "flash-before.bin");

    quelmar::e2e::TrafficLog log(options->dumpDir.empty() ? "" : options->dumpDir + "/device.log");
    int status = 0;
    {
        Bus bus(model, log, *options);
        bool running = bus.plugIn(error);
        while (running && !stopRequested) {
            running = bus.runOnce(error) && flashFile.save(model.flash(), error);
            if (running && cutArmed && programmedRangeErased(model.flash())) {
                cutPower(options->cutMarker);
                break;
            }
        }
        if (!running) {
            std::fprintf(stderr, "quelmar-usbip-device: %s\n", error.c_str());
            status = 1;
        }
    }
    dumpFlash(*options, model.flash(), "flash-after.bin");
    return status;
}
