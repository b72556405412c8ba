// Says a sentence to screen readers without moving the focus: a widget of no
// size with the role of a notification, shown for each sentence. Qt's AT-SPI
// bridge forwards its appearance as a change of the "showing" state, which
// screen readers speak for a notification; an alert event never reaches the
// bus. Sentences that come together are said as one, since each new
// notification cuts the one being spoken.
#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace quelmar::station {

class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    void say(const QString& sentence);
    // The last sentence said, as a screen reader reads it.
    QString lastSaid() const { return accessibleName(); }

signals:
    void said(const QString& sentence);

private:
    void sayGathered();

    QStringList gathered_;
    QTimer gather_;
};

} // namespace quelmar::station
