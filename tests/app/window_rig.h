// A main window on the simulated controller, with message boxes recorded
// instead of shown.
#pragma once

#include "app/main_window.h"
#include "simulator/sim_backend.h"
#include "support/fast_sim_timing.h"

#include <QColor>
#include <QLabel>
#include <QStringList>

#include <chrono>
#include <memory>

namespace quelmar::testing {

using namespace quelmar::app;

// The simulated controller's own delays are short; the window's ticks stay real.
struct WindowRig {
    explicit WindowRig(const char* scenario, sim::SimTiming timing = fastSimTiming()) {
        auto backend = std::make_unique<sim::SimBackend>(*sim::parseScenario(scenario), timing);
        sim = backend.get();
        form = std::make_unique<TForm1>(std::move(backend));
        form->messageBoxHook = [this](const QString& text) {
            messages << text;
        };
    }

    sim::SimBackend* sim;
    std::unique_ptr<TForm1> form;
    QStringList messages;
};

inline QColor textColor(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

} // namespace quelmar::testing
