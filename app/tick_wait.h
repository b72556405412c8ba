// Timer1 and the paced wait. The wait returns at the first tick of Timer1 and
// handles every message meanwhile, blocking in the event loop instead of
// spinning, so an update costs next to no processor time.
#pragma once

#include <QObject>
#include <QTimer>

namespace quelmar::app {

class TickWait : public QObject {
    Q_OBJECT
public:
    // `tickDone` is AppState::TickDone: set by the tick, cleared by the wait.
    explicit TickWait(bool& tickDone, QObject* parent = nullptr);

    QTimer& Timer1() { return timer1_; }

    // Starts Timer1, handles messages until it ticks, stops Timer1.
    void WaitTick();
    // Timer1's tick; whoever owns the wait binds the timer to it.
    void Timer1Timer();

private:
    bool& tickDone_;
    QTimer timer1_;
};

} // namespace quelmar::app
