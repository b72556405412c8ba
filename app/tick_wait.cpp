#include "app/tick_wait.h"

#include "core/timing.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace quelmar::app {

TickWait::TickWait(bool& tickDone, QObject* parent) : QObject(parent), tickDone_(tickDone) {
    timer1_.setInterval(timing::kTick);
    timer1_.setTimerType(Qt::PreciseTimer);
}

void TickWait::WaitTick() {
    tickDone_ = false;
    timer1_.start();
    // processEvents(WaitForMoreEvents) sleeps until something arrives, the
    // tick at the latest. Unlike a nested QEventLoop it does not return early
    // once the application has been asked to quit, so a wait always lasts
    // until its tick and the operation after it decides what to do.
    while (!tickDone_)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    timer1_.stop();
}

void TickWait::Timer1Timer() {
    tickDone_ = true;
}

} // namespace quelmar::app
