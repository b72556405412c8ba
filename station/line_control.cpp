#include "station/line_control.h"

#include "devicelink/hid_device_list.h"
#include "update/controller_identity.h"

#include <QMetaObject>
#include <QSysInfo>

namespace quelmar::station {

LineControl::LineControl(std::unique_ptr<devicelink::HidBackend> backend,
                         update::GangObserver& observer, int speed, QObject* parent)
    : QObject(parent), imageInfo_(update::prepareImage(image_, true)),
      hid_(std::make_unique<devicelink::HidDeviceList>(std::move(backend))), observer_(observer),
      speed_(speed) {
    // The list is current from here on, so a gang started at any time sees
    // the controllers present.
    hid_->rescanNow();
    watchWaiting();
}

void LineControl::watchWaiting() {
    hid_->onDeviceChange = [this] {
        if (waitingChanged)
            waitingChanged();
    };
}

std::vector<WaitingUnit> LineControl::waiting() const {
    std::vector<WaitingUnit> found;
    if (gang_)
        return found;
    const update::GangSettings settings;
    const update::ControllerIds ids{settings.normalVid, settings.loaderVid};
    for (const devicelink::DevicePtr& dev : hid_->devices()) {
        if (dev->isGone() || dev->isClaimed() || (!ids.isNormal(*dev) && !ids.isLoader(*dev)))
            continue;
        found.push_back({update::portOf(*dev),
                         ids.isLoader(*dev) ? update::UnitMode::Loader : update::UnitMode::Normal,
                         update::idText(*dev)});
    }
    return found;
}

LineControl::~LineControl() {
    gang_.reset();
    hid_->onDeviceChange = nullptr;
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
    if ((state_ != State::Line && state_ != State::Batch) || !gang_)
        return;
    // Stopping is announced before the interrupt; Idle comes later even if the gang ends at once,
    // as its end is queued.
    setState(State::Stopping);
    gang_->interrupt();
}

void LineControl::recordResults(update::ResultsFile& file,
                                update::ResultsRecorder::FailureHandler onFailure) {
    resultsFile_ = &file;
    onRecordFailure_ = std::move(onFailure);
}

void LineControl::showThrough(update::GangObserver& between) {
    between_ = &between;
}

void LineControl::setShiftFields(const update::ShiftFields& fields) {
    shiftFields_ = fields;
    if (recorder_)
        recorder_->setShiftFields(fields);
}

bool LineControl::recordShift(const update::ShiftSummary& shift, update::ShiftEnd why,
                              QString& error) {
    if (!resultsFile_ || !resultsFile_->isOpen())
        return true;
    return resultsFile_->append(update::shiftRecord(shift, why, resultsContext()), error);
}

update::ResultsContext LineControl::resultsContext() const {
    return {QStringLiteral("quelmar-d115-station"), QSysInfo::machineHostName(), imageInfo_,
            shiftFields_};
}

void LineControl::start(bool loop) {
    // A damaged binary never writes its image into a line's controllers.
    if (!integrity_.intact())
        return;
    update::GangSettings settings;
    settings.all = true;
    settings.loop = loop;
    settings.speed = speed_;
    update::GangObserver& shown = between_ ? *between_ : observer_;
    recorder_.reset();
    if (resultsFile_) {
        recorder_ = std::make_unique<update::ResultsRecorder>(shown, *resultsFile_,
                                                              resultsContext(), onRecordFailure_);
    }
    update::GangObserver& observer = recorder_ ? *recorder_ : shown;
    gang_ = std::make_unique<update::Gang>(*hid_, observer, image_, imageInfo_.version, settings);
    gang_->finished = [this](update::RunEnd end) {
        // The gang is still on the stack that called this.
        QMetaObject::invokeMethod(
            this, [this, end] { gangFinished(end); }, Qt::QueuedConnection);
    };
    setState(loop ? State::Line : State::Batch);
    gang_->start();
}

void LineControl::gangFinished(update::RunEnd end) {
    gang_.reset();
    lastEnd_ = end;
    watchWaiting();
    setState(State::Idle);
    if (waitingChanged)
        waitingChanged();
}

void LineControl::setState(State state) {
    state_ = state;
    if (stateChanged)
        stateChanged();
}

} // namespace quelmar::station
