// The window program's answer to the stop signals (launch/close_on_stop):
// the window closes when done, without a question or a box; an update that
// runs goes on to its verdict and reset first.
#pragma once

#include "launch/close_on_stop.h"

#include <QObject>

namespace quelmar::app {

class TForm1;

class WindowStop : public QObject {
    Q_OBJECT
public:
    explicit WindowStop(TForm1& form, QObject* parent = nullptr);

private:
    launch::CloseOnStop stop_;
};

} // namespace quelmar::app
