// A station window over simulated controllers, everything ten times faster
// than the real pacing, with its dialogs answered by the test.
#pragma once

#include "simulator/scenario.h"
#include "simulator/sim_backend.h"
#include "station/station_window.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

namespace quelmar::testing {

inline constexpr int kStationSpeed = 10;
// A simulated update at this speed takes about 2 s; a wide margin for a
// shared machine running sanitizer builds.
inline constexpr int kUpdateLimitMs = 120000;

struct StationRig {
    explicit StationRig(const char* scenario) {
        auto backend = std::make_unique<sim::SimBackend>(
            *sim::parseScenario(scenario), sim::scaled(sim::SimTiming{}, kStationSpeed));
        sim = backend.get();
        window = std::make_unique<station::StationWindow>(std::move(backend), kStationSpeed);
        window->errorHook = [this](const QString& text) {
            errors << text;
        };
    }

    // Runs until the gang has ended with `units` results in the log.
    bool waitForResults(int units) const {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kUpdateLimitMs) {
            if (window->line().state() == station::LineControl::State::Idle &&
                window->model().log().size() == static_cast<std::size_t>(units))
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    sim::SimBackend* sim;
    std::unique_ptr<station::StationWindow> window;
    QStringList errors;
};

} // namespace quelmar::testing
