// The station's hold on the engine: one HID device list for the session and,
// at most one at a time, a gang over it. A started line is a gang that takes
// every controller as it is plugged in until it is stopped; "update all now"
// is a gang that takes the controllers present and ends with them. Stopping
// lets running updates go to their end: nothing is ever cut.
#pragma once

#include "core/firmware_layout.h"
#include "devicelink/hid_backend.h"
#include "station/station_model.h"
#include "update/firmware_image.h"
#include "update/gang.h"
#include "update/gang_observer.h"
#include "update/results_recorder.h"
#include "update/shift_record.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quelmar::devicelink {
class HidDeviceList;
}

namespace quelmar::station {

class LineControl : public QObject {
    Q_OBJECT
public:
    enum class State {
        Idle,     // no gang
        Line,     // started: every controller plugged in is updated
        Batch,    // updating the controllers that were present
        Stopping, // no new units; the running ones go to their end
    };

    // `speed` divides the engine's waits (simulated controllers only).
    LineControl(std::unique_ptr<devicelink::HidBackend> backend, update::GangObserver& observer,
                int speed, QObject* parent = nullptr);
    ~LineControl() override;

    // The built-in image: its checksum, version and SHA-256.
    const update::ImageInfo& image() const { return imageInfo_; }
    // Whether it is the image the build took; a damaged one starts no gang.
    const update::ImageIntegrity& integrity() const { return integrity_; }
    State state() const { return state_; }
    // What every record of this station carries besides the unit's result:
    // the results file's lines and the exported log's rows alike.
    update::ResultsContext resultsContext() const;
    // How the last gang ended; Done before the first.
    update::RunEnd lastEnd() const { return lastEnd_; }

    void startLine();
    // Ends a started line, or an "update all now" before controllers plugged
    // in meanwhile join it.
    void stopLine();
    void updateAllNow();

    // From the next gang on, every result is appended to `file` before it
    // is shown; `onFailure` words a result that could not be.
    void recordResults(update::ResultsFile& file,
                       update::ResultsRecorder::FailureHandler onFailure);
    // From the next gang on, the observer hears everything through
    // `between`, which passes it on (the metrics' count); a result reaches
    // `between` once the results file has it.
    void showThrough(update::GangObserver& between);

    // The operator, lot and work order of every record from here on, the
    // running gang's included.
    void setShiftFields(const update::ShiftFields& fields);
    // Appends the record of a shift that ended to the results file. True
    // when it is on disk or no results file is kept; else false with the
    // reason.
    bool recordShift(const update::ShiftSummary& shift, update::ShiftEnd why, QString& error);
    // The results file records go to; null when none is kept.
    const update::ResultsFile* resultsFile() const { return resultsFile_; }

    // Told after every change of state().
    std::function<void()> stateChanged;

    // The controllers plugged in while no gang runs, in the list's order;
    // none while one runs. Listed only: nothing is opened or sent before a
    // gang starts.
    std::vector<WaitingUnit> waiting() const;
    // Told when they may have changed.
    std::function<void()> waitingChanged;

private:
    void start(bool loop);
    void gangFinished(update::RunEnd end);
    void setState(State state);
    // Between gangs the list's changes tell of waiting controllers.
    void watchWaiting();

    std::array<std::uint8_t, kFwSize> image_{};
    update::ImageInfo imageInfo_;
    const update::ImageIntegrity& integrity_ = update::builtInImageIntegrity();
    std::unique_ptr<devicelink::HidDeviceList> hid_;
    update::GangObserver& observer_;
    update::GangObserver* between_ = nullptr;
    update::ResultsFile* resultsFile_ = nullptr; // set: results go through a recorder
    update::ResultsRecorder::FailureHandler onRecordFailure_;
    update::ShiftFields shiftFields_;
    std::unique_ptr<update::ResultsRecorder> recorder_; // the current gang's
    int speed_;
    std::unique_ptr<update::Gang> gang_;
    State state_ = State::Idle;
    update::RunEnd lastEnd_ = update::RunEnd::Done;
};

} // namespace quelmar::station
