// Times the window's close with a simulated controller: from the close request
// to the end of the event loop and to the window's destruction, with no
// message box shown before, and after a real "ISP OK" box (closed a while
// later, and at once while the controller restarts).
//   close_bench [RUNS]      (default 3)
// Runs on any Qt platform: QT_QPA_PLATFORM=offscreen, or an X display.
#include "app/main_window.h"
#include "bench_setup.h"
#include "simulator/sim_backend.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace quelmar;
using namespace quelmar::update;
using namespace quelmar::sequence;
using namespace quelmar::app;

namespace {

// A close that takes longer than this is one a person notices.
constexpr double kMaxCloseMs = 300.0;
// Steps of the driver below; small against the times measured.
constexpr int kDriverStepMs = 10;
// Bounds on the steps before the close, so that a broken run ends.
constexpr qint64 kReadyLimitMs = 20000;
constexpr qint64 kUpdateLimitMs = 120000;

struct Case {
    const char* name;
    bool update;       // click DOWNLOAD and answer the verdict box
    qint64 closeDelay; // after the box (or after ready): how long until the close
};

const Case kCases[] = {
    {"no box, controller ready", false, 1000},
    {"after the ISP OK box, controller back", true, 3000},
    {"at once after the ISP OK box", true, 0},
};

struct Measure {
    bool ok = false;
    QString box;
    double toLoopEndMs = 0;
    double toDestroyedMs = 0;
};

Measure runOnce(const Case& c) {
    Measure m;
    auto form = std::make_unique<TForm1>(
        std::make_unique<sim::SimBackend>(sim::Scenario{sim::Mode::Normal, {}}));
    form->show();

    enum class Step { WaitReady, WaitBox, WaitToClose, Closed };
    Step step = Step::WaitReady;
    QElapsedTimer sinceStep;
    sinceStep.start();
    QElapsedTimer sinceClose;
    QTimer driver;
    driver.setInterval(kDriverStepMs);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        switch (step) {
        case Step::WaitReady:
            if (form->BeginISP->isEnabled()) {
                if (c.update)
                    form->BeginISP->click();
                step = c.update ? Step::WaitBox : Step::WaitToClose;
                sinceStep.restart();
            } else if (sinceStep.elapsed() > kReadyLimitMs) {
                QApplication::exit(1);
            }
            break;
        case Step::WaitBox:
            // The box runs its own loop; this timer still fires inside it.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m.box = box->text();
                box->accept();
                step = Step::WaitToClose;
                sinceStep.restart();
            } else if (sinceStep.elapsed() > kUpdateLimitMs) {
                QApplication::exit(1);
            }
            break;
        case Step::WaitToClose:
            if (sinceStep.elapsed() >= c.closeDelay) {
                step = Step::Closed;
                driver.stop();
                sinceClose.start();
                form->close();
            }
            break;
        case Step::Closed:
            break;
        }
    });
    driver.start();
    const int status = QApplication::exec();
    m.toLoopEndMs = static_cast<double>(sinceClose.nsecsElapsed()) / 1e6;
    form.reset();
    m.toDestroyedMs = static_cast<double>(sinceClose.nsecsElapsed()) / 1e6;
    m.ok = status == 0 && step == Step::Closed && (!c.update || m.box == QLatin1String("ISP OK"));
    return m;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    bench::useScratchStateDir();
    QApplication app(argc, argv);
    const int runs = bench::runsFromArguments(argc, argv, 3);

    std::printf("platform %s, %d runs per case; close request to end of event loop / to "
                "window destroyed, ms\n",
                qPrintable(QApplication::platformName()), runs);
    std::printf("%-40s %10s %10s %10s\n", "case", "loop med", "gone med", "gone max");
    bool pass = true;
    for (const Case& c : kCases) {
        std::vector<double> toLoopEnd;
        std::vector<double> toDestroyed;
        bool ok = true;
        for (int run = 0; run < runs; ++run) {
            const Measure m = runOnce(c);
            ok = ok && m.ok;
            toLoopEnd.push_back(m.toLoopEndMs);
            toDestroyed.push_back(m.toDestroyedMs);
        }
        const double worst = *std::max_element(toDestroyed.begin(), toDestroyed.end());
        std::printf("%-40s %10.1f %10.1f %10.1f%s\n", c.name, median(toLoopEnd),
                    median(toDestroyed), worst, ok ? "" : "  (a run did not go as planned)");
        std::fflush(stdout);
        pass = pass && ok && worst <= kMaxCloseMs;
    }
    std::printf("%s: every close within %.0f ms\n", pass ? "PASS" : "FAIL", kMaxCloseMs);
    return pass ? 0 : 1;
}
