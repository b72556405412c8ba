#include "station/line_control.h"

#include "cli/gang.h"
#include "cli/reporter.h"
#include "devicelink/hid_controller.h"
#include "quelmar_config.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>

#include <cstdio>
#include <set>
#include <span>
#include <string>

namespace quelmar::station {

// Until the gang lives in the engine, the command-line updater's gang does
// the work: its JSON events, read back line by line, become the observer's
// calls. Everything the station shows comes through update::GangObserver.
class GangRun {
public:
    GangRun(devicelink::HidController& hid, update::GangObserver& observer,
            std::span<const std::uint8_t, kFwSize> image, const QString& version,
            cli::GangSettings settings)
        : observer_(observer), out_(openSink(this)), err_(openSink(nullptr)),
          reporter_(cli::Style::Json, out_, err_),
          gang_(hid, reporter_, image, version, std::move(settings)) {}
    ~GangRun() {
        std::fclose(out_);
        std::fclose(err_);
    }
    GangRun(const GangRun&) = delete;
    GangRun& operator=(const GangRun&) = delete;

    cli::Gang& gang() { return gang_; }

private:
    // A stream whose lines go to `run`; with none, to nowhere.
    static std::FILE* openSink(GangRun* run) {
        cookie_io_functions_t io{};
        io.write = [](void* cookie, const char* data, std::size_t size) -> ssize_t {
            if (cookie)
                static_cast<GangRun*>(cookie)->take(data, size);
            return static_cast<ssize_t>(size);
        };
        return fopencookie(run, "w", io);
    }

    void take(const char* data, std::size_t size) {
        pending_.append(data, static_cast<qsizetype>(size));
        qsizetype end = 0;
        while ((end = pending_.indexOf('\n')) >= 0) {
            const QByteArray line = pending_.left(end);
            pending_.remove(0, end + 1);
            dispatch(QJsonDocument::fromJson(line).object());
        }
    }

    void dispatch(const QJsonObject& o) {
        const QString event = o.value(QStringLiteral("event")).toString();
        const std::string port = o.value(QStringLiteral("port")).toString().toStdString();
        const auto mode = o.value(QStringLiteral("mode")).toString() == QLatin1String("loader")
                              ? update::UnitMode::Loader
                              : update::UnitMode::Normal;
        const QString id = o.value(QStringLiteral("id")).toString();
        if (event == QLatin1String("plugged")) {
            restored_.erase(port);
            observer_.unitPlugged(port, mode, id);
        } else if (event == QLatin1String("claimed")) {
            observer_.unitClaimed(port, mode, id, o.value(QStringLiteral("version")).toString());
        } else if (event == QLatin1String("phase")) {
            observer_.unitPhase(port, o.value(QStringLiteral("phase")).toString());
        } else if (event == QLatin1String("progress")) {
            observer_.unitProgress(port, o.value(QStringLiteral("percent")).toInt(),
                                   o.value(QStringLiteral("seconds_left")).toDouble());
        } else if (event == QLatin1String("notice")) {
            const QString text = o.value(QStringLiteral("text")).toString();
            if (text.contains(QLatin1String("restored"), Qt::CaseInsensitive))
                restored_.insert(port);
            observer_.unitNotice(port, text);
        } else if (event == QLatin1String("came-back")) {
            observer_.unitCameBack(port, o.value(QStringLiteral("version")).toString());
        } else if (event == QLatin1String("result")) {
            observer_.unitResult(resultOf(port, o));
        } else if (event == QLatin1String("error")) {
            // The command line's advice about Ctrl-C means nothing here.
            const QString message = o.value(QStringLiteral("message")).toString();
            if (!message.startsWith(QLatin1String("Interrupted")))
                observer_.runMessage(message);
        }
    }

    update::UnitResult resultOf(const std::string& port, const QJsonObject& o) const {
        static const std::pair<const char*, update::Outcome> kWords[] = {
            {"ok", update::Outcome::Ok},
            {"up-to-date", update::Outcome::UpToDate},
            {"failed", update::Outcome::Failed},
            {"not-back", update::Outcome::NotBack},
            {"no-access", update::Outcome::NoAccess}};
        update::UnitResult r;
        r.port = port;
        const QString word = o.value(QStringLiteral("result")).toString();
        for (const auto& [text, outcome] : kWords) {
            if (word == QLatin1String(text))
                r.outcome = outcome;
        }
        r.oldVersion = o.value(QStringLiteral("old_version")).toString();
        r.newVersion = o.value(QStringLiteral("new_version")).toString();
        r.phase = o.value(QStringLiteral("phase")).toString();
        r.block = o.value(QStringLiteral("block")).toInt(-1);
        r.address = o.value(QStringLiteral("address")).toString().toUInt(nullptr, 16);
        r.reason = o.value(QStringLiteral("reason")).toString();
        r.seconds = o.value(QStringLiteral("seconds")).toDouble();
        r.keepBlockRestored = restored_.count(port) > 0;
        return r;
    }

    update::GangObserver& observer_;
    std::FILE* out_;
    std::FILE* err_;
    cli::Reporter reporter_;
    cli::Gang gang_;
    QByteArray pending_;
    std::set<std::string> restored_;
};

LineControl::LineControl(std::unique_ptr<devicelink::HidBackend> backend,
                         update::GangObserver& observer, int speed, QObject* parent)
    : QObject(parent), imageInfo_(prepareImage(image_, true)),
      hid_(std::make_unique<devicelink::HidController>(std::move(backend))), observer_(observer),
      speed_(speed) {
    // The list is current from here on, so a gang started at any time sees
    // the controllers present.
    hid_->rescanNow();
}

LineControl::~LineControl() {
    gang_.reset();
    hid_.reset();
}

void LineControl::startLine() {
    if (state_ == State::Idle)
        start(true);
}

void LineControl::updateAllNow() {
    if (state_ == State::Idle)
        start(false);
}

void LineControl::stopLine() {
    if (state_ != State::Line || !gang_)
        return;
    setState(State::Stopping);
    gang_->gang().interrupt();
}

void LineControl::start(bool loop) {
    cli::GangSettings settings;
    settings.all = true;
    settings.loop = loop;
    settings.speed = speed_;
    settings.normalVid = config::kDefaultNormalVid;
    settings.loaderVid = config::kLoaderVid;
    gang_ = std::make_unique<GangRun>(*hid_, observer_, image_, imageInfo_.version, settings);
    gang_->gang().finished = [this](int) {
        // The gang is still on the stack that called this.
        QMetaObject::invokeMethod(this, &LineControl::gangFinished, Qt::QueuedConnection);
    };
    setState(loop ? State::Line : State::Batch);
    // The first rescan is long past: look at the devices present now.
    if (hid_->onDeviceChange)
        hid_->onDeviceChange();
}

void LineControl::gangFinished() {
    gang_.reset();
    setState(State::Idle);
}

void LineControl::setState(State state) {
    state_ = state;
    if (stateChanged)
        stateChanged();
}

} // namespace quelmar::station
