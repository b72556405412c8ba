// The main window, TForm1: every control by its name, the HID device list
// HidCtl, the timers Timer1 and Timer2, and the handlers bound to them. The
// handlers forward to sequence/; this class only holds widgets.
// One instance exists, the application's main window.
#pragma once

#include "devicelink/hid_backend.h"
#include "devicelink/hid_device.h"
#include "sequence/app_state.h"
#include "sequence/window_view.h"
#include "update/update_context.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quelmar::devicelink {
class HidDeviceList;
}
namespace quelmar::sequence {
class Discovery;
class ServiceFunctions;
class Updater;
} // namespace quelmar::sequence

namespace quelmar::app {

// The application title: the window caption and every message box's caption.
inline const QString kAppTitle = QStringLiteral("QUELMAR D115");

class CloseWhenDone;
class ShapeWidget;
class TickWait;

class TForm1 : public QWidget, public sequence::WindowView {
    Q_OBJECT
public:
    // `backend` supplies the devices: real ones or the simulator.
    explicit TForm1(std::unique_ptr<devicelink::HidBackend> backend, QWidget* parent = nullptr);
    ~TForm1() override;

    sequence::AppState& appState() { return state_; }

    // Ends the window without asking, as a logout or a stop signal needs: no
    // new update starts and no box opens (its text goes to stderr); an
    // update that runs goes on to its verdict and reset, then the window
    // closes. At once when none runs.
    void closeWhenDone();
    bool closingWhenDone() const;

    // When set, replaces the modal message box (and the error box unless
    // errorBoxHook is set): for tests and tools that must not block.
    std::function<void(const QString&)> messageBoxHook;
    std::function<void(const QString&)> errorBoxHook;

    // Controls, visible.
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label2;
    QLabel* ISPVer;
    QLabel* Label3;
    QLabel* DevVer;
    QLabel* Label10;
    QLabel* DeviceStauts;
    QLabel* Label4;
    QProgressBar* ProgressBar1;
    QPushButton* BeginISP;
    // Controls the user never sees: hidden, or beyond the client area.
    ShapeWidget* Shape1;
    QLabel* lConnect;
    QLabel* Label8;
    QLineEdit* Edit2;
    QLabel* Label9;
    QLineEdit* Edit3;
    QPushButton* bISP;
    QPushButton* bReset;
    QPushButton* Button1;
    QCheckBox* CheckBox1;
    QPushButton* btEnterISP;
    QPushButton* btHIDEnum;
    QPushButton* Button2;
    QPushButton* bSave;
    // Components.
    devicelink::HidDeviceList* HidCtl;
    QTimer* Timer1;
    QTimer* Timer2;

    // Handlers, named after their control and event.
    void FormCreate();
    void FormClose();
    void BeginISPClick();
    void bISPClick();
    void bResetClick();
    void Button1Click();
    void btEnterISPClick();
    void btHIDEnumClick();
    void Button2Click();
    void bSaveClick();
    void btSaveVIDClick();
    char Edit2KeyPress(char key);
    void HidCtlArrival(const devicelink::DevicePtr& dev);
    bool HidCtlEnumerate(const devicelink::DevicePtr& dev, int idx);
    void HidCtlDeviceChange();
    void HidCtlDeviceUnplug(const devicelink::DevicePtr& dev);
    // NormalDev's input reports, bound when it is claimed.
    void HidDevData(devicelink::HidDevice& dev, std::uint8_t reportId,
                    std::span<const std::uint8_t> data);
    void Timer1Timer();
    void Timer2Timer();
    // One tick of Timer1 while the window keeps handling messages.
    void WaitTick();

    // Controls.
    void setConnection(sequence::Lamp lamp, const QString& text) override;
    void setDeviceStatus(bool online) override;
    void setDownloadEnabled(bool enabled) override;
    void setProductId(const QString& text) override;
    void setDeviceVersion(const QString& text) override;
    void setStage(const QString& text) override;
    void setFirmwareInfo(const QString& checksum, const QString& version) override;
    void setProgressMax(int max) override;
    void setProgressMin(int min) override;
    int progressMin() const override { return progressMin_; }
    int progressMax() const override { return progressMax_; }
    void setProgress(int position) override;
    QString vidText() const override;
    void setVidText(const QString& text) override;
    bool encryptionChecked() const override;
    void setTickInterval(int ms) override;
    void waitTick() override;
    void processPendingMessages() override;
    void showMessage(const QString& text) override;
    void showError(const QString& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createComponents(std::unique_ptr<devicelink::HidBackend> backend);
    void connectHandlers();
    void centreOnScreen();
    void showProgress();
    void showValue(QLabel* label, const QString& text);
    void focusFirstControl();
    void takeFocusBack();
    void askToCloseWhenDone();
    void withdrawCloseQuestion();
    // The message or error box, or its text on stderr once closing when done.
    void showBox(const QString& text, bool error);

    sequence::AppState state_;
    update::UpdateContext context_ = sequence::contextOf(state_);
    std::unique_ptr<TickWait> tickWait_;
    std::unique_ptr<sequence::Discovery> discovery_;
    std::unique_ptr<sequence::Updater> updater_;
    std::unique_ptr<sequence::ServiceFunctions> services_;
    std::unique_ptr<CloseWhenDone> closeWhenDone_;
    // The verdict or error box while it is open, and the question a close
    // during an update asks while nobody has answered it.
    QPointer<QMessageBox> openBox_;
    QPointer<QMessageBox> closeQuestion_;
    // The bar's range and position as set; the bar itself shows the position
    // clamped into the range.
    int progressMin_ = 0;
    int progressMax_ = 500;
    int progressPosition_ = 0;
    // What a screen reader calls each value label, before its value.
    std::map<QLabel*, QString> valueNames_;
};

} // namespace quelmar::app
