// The smallest WindowView an update needs: waits on the real Timer1 and answers
// every message box at once, remembering the last one.
#pragma once

#include "app/tick_wait.h"
#include "sequence/window_view.h"

#include <chrono>
#include <vector>

namespace quelmar::bench {

using namespace quelmar::sequence;
using namespace quelmar::app;

class BenchWindowView : public WindowView {
public:
    explicit BenchWindowView(TickWait& wait) : wait_(wait) {}

    QString lastMessage;
    int ticks = 0;
    // How much longer than its interval each wait took, in milliseconds.
    std::vector<double> lateMs;
    // The time spent in the waits, lateness included.
    double waitedMs = 0;

    void setConnection(Lamp, const QString&) override {}
    void setDeviceStatus(bool) override {}
    void setDownloadEnabled(bool) override {}
    void setProductId(const QString&) override {}
    void setDeviceVersion(const QString&) override {}
    void setStage(const QString&) override {}
    void setFirmwareInfo(const QString&, const QString&) override {}
    void setProgressMax(int max) override { progressMax_ = max; }
    void setProgressMin(int min) override { progressMin_ = min; }
    int progressMin() const override { return progressMin_; }
    int progressMax() const override { return progressMax_; }
    void setProgress(int) override {}
    QString vidText() const override { return {}; }
    void setVidText(const QString&) override {}
    bool encryptionChecked() const override { return true; }
    void setTickInterval(int ms) override { wait_.Timer1().setInterval(ms); }
    void waitTick() override {
        ++ticks;
        const auto start = std::chrono::steady_clock::now();
        wait_.WaitTick();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        lateMs.push_back(took.count() - wait_.Timer1().interval());
        waitedMs += took.count();
    }
    void processPendingMessages() override {}
    void showMessage(const QString& text) override { lastMessage = text; }
    void showError(const QString& text) override { lastMessage = text; }

private:
    TickWait& wait_;
    int progressMin_ = 0;
    int progressMax_ = 500;
};

} // namespace quelmar::bench
