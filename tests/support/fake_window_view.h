// The window view without widgets: records what the handlers show, so tests can look.
#pragma once

#include "sequence/window_view.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace quelmar::testing {

using namespace quelmar::sequence;
using namespace quelmar::update;

class FakeWindowView : public WindowView {
public:
    Lamp lamp = Lamp::None;
    QString connectText = "DisConnect";
    bool online = false;
    bool downloadEnabled = false;
    QString productId;
    QString deviceVersion = " ";
    QString stage = " ";
    QString checksum = "0000";
    QString firmwareVersion;
    int progressMinimum = 0;
    int progressMaximum = 500;
    int progressPosition = 0;
    QString vid;
    bool encryption = true;
    int tickInterval = 30;

    QStringList messages;     // every message box, in order
    QStringList errors;       // every error box, in order
    int ticks = 0;            // WaitTick calls
    QList<int> tickIntervals; // interval of each WaitTick

    // Runs inside each WaitTick and each message box, like the handlers the
    // window would dispatch there. Tests use it to unplug, click or close.
    std::function<void()> onTick;
    std::function<void(const QString&)> onMessage;
    // When set, WaitTick also pumps the Qt event loop (for simulator timers).
    bool pumpEvents = true;

    void setConnection(Lamp l, const QString& text) override {
        lamp = l;
        connectText = text;
    }
    void setDeviceStatus(bool on) override { online = on; }
    void setDownloadEnabled(bool enabled) override { downloadEnabled = enabled; }
    void setProductId(const QString& text) override { productId = text; }
    void setDeviceVersion(const QString& text) override { deviceVersion = text; }
    void setStage(const QString& text) override { stage = text; }
    void setFirmwareInfo(const QString& sum, const QString& version) override {
        checksum = sum;
        firmwareVersion = version;
    }
    void setProgressMax(int max) override { progressMaximum = max; }
    void setProgressMin(int min) override { progressMinimum = min; }
    int progressMin() const override { return progressMinimum; }
    int progressMax() const override { return progressMaximum; }
    void setProgress(int position) override { progressPosition = position; }
    // What the bar shows: positions outside the range as the nearer end.
    int shownProgress() const {
        return std::clamp(progressPosition, progressMinimum, progressMaximum);
    }
    QString vidText() const override { return vid; }
    void setVidText(const QString& text) override { vid = text; }
    bool encryptionChecked() const override { return encryption; }
    void setTickInterval(int ms) override { tickInterval = ms; }
    void waitTick() override {
        ++ticks;
        tickIntervals.append(tickInterval);
        if (pumpEvents)
            QCoreApplication::processEvents();
        if (onTick)
            onTick();
    }
    void processPendingMessages() override {
        if (pumpEvents)
            QCoreApplication::processEvents();
    }
    void showMessage(const QString& text) override {
        messages.append(text);
        if (onMessage)
            onMessage(text);
    }
    void showError(const QString& text) override { errors.append(text); }
};

} // namespace quelmar::testing
