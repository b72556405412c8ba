#include "station/announcer.h"

#include "station/station_access.h"

namespace quelmar::station {

namespace {

// Results of a gang often come within a few ticks of each other.
constexpr int kGatherMs = 300;

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    installStationAccessibility();
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    hide();
    gather_.setSingleShot(true);
    gather_.setInterval(kGatherMs);
    connect(&gather_, &QTimer::timeout, this, &Announcer::sayGathered);
}

void Announcer::say(const QString& sentence) {
    gathered_ << sentence;
    if (!gather_.isActive())
        gather_.start();
}

void Announcer::sayGathered() {
    const QString sentence = gathered_.join(QStringLiteral(" "));
    gathered_.clear();
    // The name first: the reader reads it when it hears the notification
    // appear, so the widget is hidden and shown again for every sentence.
    hide();
    setAccessibleName(sentence);
    show();
    emit said(sentence);
}

} // namespace quelmar::station
