#include "cli/commands.h"

#include "cli/exit_codes.h"
#include "cli/interrupts.h"
#include "cli/reporter.h"
#include "cli/terminal_text.h"
#include "cli/update_report.h"
#include "cli/update_words.h"
#include "core/firmware_layout.h"
#include "core/safe_open.h"
#include "core/timing.h"
#include "devicelink/hid_device_list.h"
#include "launch/simulate_option.h"
#include "metrics/line_metrics.h"
#include "metrics/metrics_server.h"
#include "quelmar_config.h"
#include "update/controller_identity.h"
#include "update/firmware_image.h"
#include "update/gang.h"
#include "update/keep_block_journal.h"
#include "update/keep_block_search.h"
#include "update/memory_dump.h"
#include "update/progress.h"
#include "update/results_recorder.h"
#include "update/update_context.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

#include <array>
#include <cstdio>
#include <string>
#include <thread>

namespace quelmar::cli {

using devicelink::DevicePtr;
using update::hex4;
using update::idText;
using update::ImageInfo;
using update::OperationHost;
using update::prepareImage;
using update::readDeviceMemory;
using update::UpdateBuffers;
using update::UpdateContext;

namespace {

// Writes the line as UTF-8 whatever the locale, by length rather than as a C string. The flush
// after each line lets a reader on a pipe see progress at once instead of when the buffer fills.
void printOut(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void printErr(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// The same text is printed by the list, compared with --port in the dump and used in the messages,
// so a port copied from the list matches exactly.
QString portText(const DevicePtr& dev) {
    return QString::fromStdString(update::portOf(*dev));
}

} // namespace

int runInfo(const Options& options) {
    std::array<std::uint8_t, kFwSize> image{};
    const ImageInfo info = prepareImage(image, true);
    // What the image is, damaged or not: the sum and the digest say which.
    const update::ImageIntegrity& integrity = update::builtInImageIntegrity();
    const int code = integrity.intact() ? kExitOk : kExitDamagedImage;
    const QString normal = hex4(static_cast<unsigned>(config::kDefaultNormalVid));
    const QString loader = hex4(config::kLoaderVid);
    const QString alt = hex4(config::kAltVid);
    if (options.json) {
        QJsonObject o{{QStringLiteral("checksum"), info.checksum},
                      {QStringLiteral("sha256"), info.sha256},
                      {QStringLiteral("intact"), integrity.intact()},
                      {QStringLiteral("version"), info.version},
                      {QStringLiteral("size"), static_cast<int>(kFwSize)},
                      {QStringLiteral("programmed"), static_cast<int>(kProgEnd - kProgStart)},
                      {QStringLiteral("normal_vid"), normal},
                      {QStringLiteral("loader_vid"), loader},
                      {QStringLiteral("alt_vid"), alt}};
        if (!integrity.intact())
            o.insert(QStringLiteral("built_sha256"), integrity.expected);
        printOut(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        return code;
    }
    printOut(QCoreApplication::translate("cli/commands", "checksum   %1").arg(info.checksum));
    printOut(QCoreApplication::translate("cli/commands", "sha256     %1").arg(info.sha256));
    if (!integrity.intact())
        printOut(QCoreApplication::translate("cli/commands",
                                             "DAMAGED    the build made it %1: updates are refused")
                     .arg(integrity.expected));
    printOut(QCoreApplication::translate("cli/commands", "version    %1").arg(info.version));
    printOut(QCoreApplication::translate("cli/commands", "size       %1 bytes (%2 programmed)")
                 .arg(kFwSize)
                 .arg(kProgEnd - kProgStart));
    printOut(QCoreApplication::translate("cli/commands",
                                         "vendor IDs normal %1, loader %2, alternative %3")
                 .arg(normal, loader, alt));
    return code;
}

int runList(const Options& options, std::unique_ptr<devicelink::HidBackend> backend) {
    devicelink::HidDeviceList hid(std::move(backend));
    hid.rescanNow();
    const update::ControllerIds ids;
    int code = kExitOk;
    const std::vector<DevicePtr> listed = hid.devices();
    int shown = 0;
    for (const DevicePtr& dev : listed) {
        if (!ids.isNormal(*dev) && !ids.isLoader(*dev))
            continue;
        ++shown;
        const QString mode = ids.isLoader(*dev)
                                 ? QCoreApplication::translate("cli/commands", "loader")
                                 : QCoreApplication::translate("cli/commands", "normal");
        QString version;
        if (ids.isNormal(*dev)) {
            if (hid.claim(dev)) {
                version = update::readVersion(*dev);
                dev->release();
            } else {
                version = QCoreApplication::translate("cli/commands", "no-access");
                code = kExitNoAccess;
            }
        }
        if (options.json) {
            QJsonObject o{{QStringLiteral("mode"), mode},
                          {QStringLiteral("id"), idText(*dev)},
                          {QStringLiteral("port"), portText(dev)}};
            if (!version.isEmpty())
                o.insert(QStringLiteral("version"), version);
            printOut(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        } else {
            printOut(QStringLiteral("%1  %2  %3  %4")
                         .arg(mode, idText(*dev), portText(dev).leftJustified(10),
                              version.isEmpty() ? QStringLiteral("-") : printable(version)));
        }
    }
    if (shown == 0 && !options.json)
        printErr(QCoreApplication::translate("cli/commands", "No controller found."));
    if (code == kExitNoAccess)
        printErr(QCoreApplication::translate("cli/commands",
                                             "A controller is present but cannot be opened. ") +
                 udevHint());
    return code;
}

namespace {

// Prints the dump's progress every 10% unless quiet.
class DumpHost : public OperationHost {
public:
    DumpHost(bool quiet, int speed) : quiet_(quiet), speed_(speed) {}
    void phaseStarted(update::Phase) override {}
    void progressed(const update::Progress& progress) override {
        const int percent = progress.done * 100 / progress.total;
        if (!quiet_ && percent / 10 > shown_ / 10) {
            shown_ = percent;
            printOut(
                QCoreApplication::translate("cli/commands", "dump %1%").arg(percent / 10 * 10));
        }
    }
    void notice(const update::Notice&) override {}
    void setTickInterval(std::chrono::milliseconds interval) override { interval_ = interval; }
    void waitTick() override { std::this_thread::sleep_for(interval_ / speed_); }

private:
    bool quiet_;
    int speed_;
    std::chrono::milliseconds interval_ = timing::kTick;
    int shown_ = 0;
};

} // namespace

int runDump(const Options& options, std::unique_ptr<devicelink::HidBackend> backend) {
    // The dump blocks the event loop; Ctrl-C ends it at once, nothing written.
    Interrupts::endAtOnce();
    const Interrupts interrupts(nullptr);
    devicelink::HidDeviceList hid(std::move(backend));
    hid.rescanNow();
    const update::ControllerIds ids;
    std::vector<DevicePtr> found;
    for (const DevicePtr& dev : hid.devices()) {
        if (ids.isNormal(*dev) && (!options.port || *options.port == portText(dev)))
            found.push_back(dev);
    }
    if (found.empty()) {
        printErr(QCoreApplication::translate(
            "cli/commands", "No controller in normal mode found. Plug one in and run the dump "
                            "again."));
        return kExitNoDevice;
    }
    if (found.size() > 1) {
        QStringList ports;
        for (const DevicePtr& dev : found)
            ports << portText(dev);
        printErr(
            QCoreApplication::translate(
                "cli/commands", "%1 controllers are present (ports %2): pick one with --port PORT.")
                .arg(found.size())
                .arg(ports.join(QStringLiteral(", "))));
        return kExitUsage;
    }
    const DevicePtr dev = found.front();
    if (!hid.claim(dev)) {
        printErr(QCoreApplication::translate("cli/commands",
                                             "The controller at port %1 cannot be opened. ")
                     .arg(portText(dev)) +
                 udevHint());
        return kExitNoAccess;
    }
    UpdateBuffers buffers;
    UpdateContext context = buffers.context(dev);
    std::array<std::uint8_t, kFwSize> dump{};
    DumpHost host(options.quiet, launch::speedOf(options.simulate));
    const std::size_t bytes = readDeviceMemory(context, host, dump);
    dev->release();
    if (bytes == 0) {
        printErr(QCoreApplication::translate(
                     "cli/commands",
                     "The controller at port %1 stopped answering during the dump; "
                     "nothing was written. Plug it in again and run the dump again.")
                     .arg(portText(dev)));
        return kExitFailed;
    }
    // By the rules of the trace and the results file: no final link, a
    // regular file only, replaced whole.
    std::string error;
    if (core::replaceRegularFile(options.dumpFile.toStdString(), dump.data(), bytes, error) !=
        core::ReplaceResult::Replaced) {
        printErr(QCoreApplication::translate(
                     "cli/commands",
                     "Cannot write the dump to %1: %2; any file there is as it was. "
                     "Choose a regular file in a directory you can write to.")
                     .arg(options.dumpFile, QString::fromStdString(error)));
        return kExitFailed;
    }
    if (!options.quiet)
        printOut(QCoreApplication::translate("cli/commands", "%1 bytes from port %2 written to %3")
                     .arg(bytes)
                     .arg(portText(dev), options.dumpFile));
    return kExitOk;
}

int runUpdate(const Options& options, RunFiles& files,
              std::unique_ptr<devicelink::HidBackend> backend, int metricsSocket) {
    std::array<std::uint8_t, kFwSize> image{};
    const ImageInfo info = prepareImage(image, true);

    Reporter reporter(Reporter::styleFor(options.json, options.quiet));
    reporter.setImage(info);
    update::GangSettings settings;
    settings.all = options.all;
    settings.loop = options.loop;
    settings.force = options.force;
    if (options.port)
        settings.port = options.port->toStdString();
    if (files.keepBlockFrom) {
        settings.keepBlockFrom = *files.keepBlockFrom;
        // A unit left without its keep block runs the image's version already.
        settings.force = true;
    }
    if (files.keepBlockFound) {
        // Found before any file was opened; said once the run's output has begun.
        const QString where =
            QCoreApplication::translate("cli/commands", "keep block of %1 found in %2")
                .arg(printable(options.keepBlockFor), printable(files.foundIn));
        if (options.json)
            reporter.notice(options.port->toStdString(), where);
        else
            reporter.say(where);
    }
    settings.waitSeconds = options.waitSeconds;
    settings.speed = launch::speedOf(options.simulate);

    UpdateReport report(reporter, info.version, options.all || options.loop, options.loop);
    report.setResultsPath(options.resultsPath);
    report.setKeepBlockSearched(files.keepBlockFound);
    // The metrics count what the report shows, after the results file has it.
    bool lineRunning = true;
    metrics::LineMetrics counted(report,
                                 {QStringLiteral("quelmar-d115-cli"),
                                  QCoreApplication::applicationVersion(), info.version,
                                  info.checksum},
                                 [&lineRunning] { return lineRunning; });
    metrics::MetricsServer metricsServer([&counted] { return counted.exposition(); });
    if (metricsSocket >= 0 && !metricsServer.serve(metricsSocket)) {
        reporter.error(
            QCoreApplication::translate("cli/commands", "The metrics cannot be served on %1.")
                .arg(options.metrics ? options.metrics->text() : QString()));
        return kExitUsage;
    }
    update::GangObserver& shown =
        metricsSocket >= 0 ? static_cast<update::GangObserver&>(counted) : report;
    update::ResultsRecorder recorder(
        shown, files.results,
        {QStringLiteral("quelmar-d115-cli"), QSysInfo::machineHostName(), info},
        [&reporter, &options](const UnitResult& r, const QString& reason) {
            reporter.error(
                QCoreApplication::translate("cli/commands",
                                            "The result of port %1 is not in the results file %2: "
                                            "%3. The update goes on; free the disk or choose "
                                            "another --results file for the next run.")
                    .arg(QString::fromStdString(r.port), options.resultsPath, reason));
        });
    update::GangObserver& observer = options.resultsPath.isEmpty() ? shown : recorder;
    devicelink::HidDeviceList hid(std::move(backend));
    update::Gang gang(hid, observer, image, info.version, settings);
    gang.start();
    int code = kExitOk;
    gang.finished = [&code, &report](update::RunEnd how) {
        code = report.runEnded(how);
        QCoreApplication::exit(code);
    };
    gang.busyChanged = [](bool busy) {
        Interrupts::setUpdating(busy);
    };
    Interrupts interrupts([&gang, &reporter, &lineRunning](Interrupts::Kind kind) {
        lineRunning = false;
        if (kind == Interrupts::Kind::HangUp) {
            reporter.error(
                gang.busy() ? QCoreApplication::translate("cli/commands",
                                                          "Hung up: the running updates go on to "
                                                          "their end, then the program stops.")
                            : QCoreApplication::translate("cli/commands", "Hung up."));
        } else {
            // An update takes its planned time, rounded up; the restart adds little.
            const auto planned =
                std::chrono::ceil<std::chrono::seconds>(update::plannedUpdateTime()).count();
            reporter.error(
                gang.busy() ? QCoreApplication::translate("cli/commands",
                                                          "Interrupted: the running update goes on "
                                                          "to its end (about %1 s), then the "
                                                          "program stops. Press Ctrl-C again to "
                                                          "stop at once.")
                                  .arg(planned)
                            : QCoreApplication::translate("cli/commands", "Interrupted."));
        }
        gang.interrupt();
    });
    QCoreApplication::exec();
    return code;
}

} // namespace quelmar::cli
