#include "app/main_window.h"

#include "app/close_when_done.h"
#include "app/form_access.h"
#include "app/form_logic.h"
#include "app/shape_widget.h"
#include "app/tick_wait.h"
#include "app/window_font.h"
#include "core/timing.h"
#include "devicelink/hid_device_list.h"
#include "sequence/discovery.h"
#include "sequence/service_functions.h"
#include "sequence/update_sequence.h"
#include "update/progress.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

// Resources of a static library must be registered by name, outside any
// namespace.
static void initAppResources() {
    Q_INIT_RESOURCE(quelmar_app);
}

namespace quelmar::app {

using sequence::Discovery;
using sequence::filterVidKey;
using sequence::Lamp;
using sequence::ServiceFunctions;
using sequence::Updater;

namespace {

constexpr int kClientWidth = 425;
constexpr int kClientHeight = 203;
constexpr int kFontHeight = 11;
constexpr int kButtonFontHeight = 13;
constexpr int kConnectFontHeight = 21;

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

const QString kBlank = QStringLiteral(" ");

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// Labels size themselves to their caption; their top-left corner stays.
void setCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    setCaption(label, text);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& geometry, bool visible) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    button->setVisible(visible);
    return button;
}

// Edit2 and Edit3: borderless, four characters, never reached with Tab.
QLineEdit* makeIdField(QWidget* parent, const QRect& geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(geometry);
    edit->setFrame(false);
    edit->setMaxLength(4);
    edit->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Midlight));
    edit->setPalette(palette);
    return edit;
}

// A message box in the middle of the screen the window is on, not over the
// window: the box must not hide the window's status, and stands where a
// person looks for a system message.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        // Sizes the box and places it over its parent; it is not shown yet.
        QMessageBox::showEvent(event);
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
        if (!screen)
            return;
        QRect frame(QPoint(), frameGeometry().size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
};

QColor lampColor(Lamp lamp) {
    switch (lamp) {
    case Lamp::Normal:
        return kBlue;
    case Lamp::Loader:
        return kRed;
    case Lamp::None:
        break;
    }
    return kBlack;
}

} // namespace

TForm1::TForm1(std::unique_ptr<devicelink::HidBackend> backend, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    initAppResources();
    installFormAccessibility();
    setWindowTitle(kAppTitle);
    setWindowIcon(QIcon(QStringLiteral(":/quelmar-d115.png")));
    setFixedSize(kClientWidth, kClientHeight);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(windowFont(kFontHeight));

    createControls();
    createComponents(std::move(backend));
    connectHandlers();
    centreOnScreen();
    FormCreate();
}

TForm1::~TForm1() {
    // Readers deliver into the handlers below: stop them while those exist.
    releaseOnClose(state_);
    HidCtl->onUnplug = nullptr;
    HidCtl->onArrival = nullptr;
    HidCtl->onDeviceChange = nullptr;
    HidCtl->onEnumerate = nullptr;
    services_.reset();
    updater_.reset();
    discovery_.reset();
    delete HidCtl;
}

void TForm1::createControls() {
    Label6 = makeLabel(this, QStringLiteral("Firmware CheckSum:"), 24, 17);
    Label7 = makeLabel(this, QStringLiteral("0000"), 137, 17);
    Label2 = makeLabel(this, QStringLiteral("Firmware Ver            :"), 24, 36);
    ISPVer = makeLabel(this, QStringLiteral("ISP Ver"), 137, 36);
    Label3 = makeLabel(this, QStringLiteral("Device Ver               :"), 24, 66);
    DevVer = makeLabel(this, QStringLiteral("DevVer"), 137, 66);
    Label10 = makeLabel(this, QStringLiteral("Device Status          :"), 24, 82);
    DeviceStauts = makeLabel(this, QStringLiteral("OFFLINE"), 137, 82);
    setTextColor(DeviceStauts, kRed);
    Label4 = makeLabel(this, QStringLiteral("Label4"), 24, 103);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(24, 120, 353, 16);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setOrientation(Qt::Horizontal);
    showProgress();

    BeginISP = makeButton(this, QStringLiteral("DOWNLOAD"), {145, 152, 104, 32}, true);
    BeginISP->setFont(windowFont(kButtonFontHeight));
    BeginISP->setEnabled(false);

    Shape1 = new ShapeWidget(this);
    Shape1->setGeometry(523, 188, 49, 41);
    Shape1->setBrushColor(kBlack);

    lConnect = new QLabel(QStringLiteral("DisConnect"), this);
    lConnect->setTextFormat(Qt::PlainText);
    lConnect->setGeometry(484, 157, 133, 24);
    lConnect->setFont(windowFont(kConnectFontHeight));

    Label8 = makeLabel(this, QStringLiteral("VID："), 736, 81);
    Edit2 = makeIdField(this, {769, 81, 41, 21});
    Label9 = makeLabel(this, QStringLiteral("PID："), 760, 185);
    Edit3 = makeIdField(this, {794, 183, 41, 21});
    Edit3->setEnabled(false);

    bISP = makeButton(this, QStringLiteral("bISP"), {280, 56, 75, 25}, false);
    bReset = makeButton(this, QStringLiteral("Reset"), {624, 24, 75, 25}, false);
    Button1 = makeButton(this, QStringLiteral("Load File"), {639, 224, 73, 23}, false);
    Button1->setFont(windowFont(kButtonFontHeight));
    CheckBox1 = new QCheckBox(QStringLiteral("Encryption"), this);
    CheckBox1->setGeometry(640, 304, 97, 17);
    CheckBox1->setChecked(true);
    CheckBox1->setVisible(false);
    btEnterISP = makeButton(this, QStringLiteral("btEnterISP"), {632, 152, 75, 25}, false);
    btHIDEnum = makeButton(this, QStringLiteral("btHIDEnum"), {640, 184, 75, 25}, false);
    Button2 = makeButton(this, QStringLiteral("Read"), {624, 112, 75, 25}, false);
    bSave = makeButton(this, QStringLiteral("SaveVID"), {744, 130, 75, 25}, false);

    // Controls are found by their names, as in the window definition.
    const std::pair<QWidget*, const char*> names[] = {
        {Label6, "Label6"},       {Label7, "Label7"},
        {Label2, "Label2"},       {ISPVer, "ISPVer"},
        {Label3, "Label3"},       {DevVer, "DevVer"},
        {Label10, "Label10"},     {DeviceStauts, "DeviceStauts"},
        {Label4, "Label4"},       {ProgressBar1, "ProgressBar1"},
        {BeginISP, "BeginISP"},   {Shape1, "Shape1"},
        {lConnect, "lConnect"},   {Label8, "Label8"},
        {Edit2, "Edit2"},         {Label9, "Label9"},
        {Edit3, "Edit3"},         {bISP, "bISP"},
        {bReset, "bReset"},       {Button1, "Button1"},
        {CheckBox1, "CheckBox1"}, {btEnterISP, "btEnterISP"},
        {btHIDEnum, "btHIDEnum"}, {Button2, "Button2"},
        {bSave, "bSave"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));

    // What a screen reader says for each control the user sees; the
    // captions stay as they are. A label gives a screen reader only its
    // name, so a value's name carries the value (see showValue).
    const std::pair<QWidget*, const char*> spoken[] = {
        {Label6, "Firmware checksum"},     {Label2, "Firmware version"},
        {Label3, "Device version"},        {Label10, "Device status"},
        {ProgressBar1, "Update progress"}, {BeginISP, "Download firmware"}};
    for (const auto& [control, name] : spoken)
        control->setAccessibleName(QLatin1String(name));
    valueNames_ = {{Label7, QStringLiteral("Firmware checksum")},
                   {ISPVer, QStringLiteral("Firmware version")},
                   {DevVer, QStringLiteral("Device version")},
                   {DeviceStauts, QStringLiteral("Device status")},
                   {Label4, QStringLiteral("Update stage")}};
    for (const auto& [label, name] : valueNames_)
        showValue(label, label->text());
    // Return presses DOWNLOAD as Space does; a default button would change
    // how it is drawn.
    BeginISP->installEventFilter(this);
}

// The caption on screen, and the same value in the name a screen reader
// reads; a name that changes is signalled, so a reader on the label hears it.
void TForm1::showValue(QLabel* label, const QString& text) {
    setCaption(label, text);
    const QString name = valueNames_.at(label);
    const QString value = text.trimmed();
    // "none" rather than the bare caption, which the caption label has.
    const QString spoken =
        name + QStringLiteral(": ") + (value.isEmpty() ? QStringLiteral("none") : value);
    if (label->accessibleName() != spoken)
        label->setAccessibleName(spoken);
}

// DOWNLOAD when it can be pressed, else the window itself: the keyboard's
// focus is never nowhere, and Return and Space reach DOWNLOAD once it is on.
void TForm1::focusFirstControl() {
    if (BeginISP->isEnabled())
        BeginISP->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!focusWidget())
        focusFirstControl();
}

// HidCtl posts its initial notice as it is created; it is handled once the
// event loop runs, after FormCreate and after the window is shown.
void TForm1::createComponents(std::unique_ptr<devicelink::HidBackend> backend) {
    HidCtl = new devicelink::HidDeviceList(std::move(backend), this);
    tickWait_ = std::make_unique<TickWait>(state_.TickDone);
    Timer1 = &tickWait_->Timer1();
    Timer2 = new QTimer(this);
    Timer2->setInterval(timing::kHousekeeping);

    discovery_ = std::make_unique<Discovery>(state_, *this, *HidCtl);
    updater_ = std::make_unique<Updater>(state_, context_, *this);
    updater_->devicesPresent = [this] {
        return HidCtl->devices();
    };
    services_ =
        std::make_unique<ServiceFunctions>(state_, context_, state_.DumpBuf, *this, *HidCtl);
    closeWhenDone_ = std::make_unique<CloseWhenDone>(state_, [this] { close(); });
}

// Every binding of the window in one place.
void TForm1::connectHandlers() {
    connect(BeginISP, &QPushButton::clicked, this, &TForm1::BeginISPClick);
    connect(bISP, &QPushButton::clicked, this, &TForm1::bISPClick);
    connect(bReset, &QPushButton::clicked, this, &TForm1::bResetClick);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(btEnterISP, &QPushButton::clicked, this, &TForm1::btEnterISPClick);
    connect(btHIDEnum, &QPushButton::clicked, this, &TForm1::btHIDEnumClick);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(bSave, &QPushButton::clicked, this, &TForm1::bSaveClick);
    Edit2->installEventFilter(this);

    HidCtl->onArrival = [this](const devicelink::DevicePtr& dev) {
        HidCtlArrival(dev);
    };
    HidCtl->onEnumerate = [this](const devicelink::DevicePtr& dev, int idx) {
        return HidCtlEnumerate(dev, idx);
    };
    HidCtl->onDeviceChange = [this] {
        HidCtlDeviceChange();
    };
    HidCtl->onUnplug = [this](const devicelink::DevicePtr& dev) {
        HidCtlDeviceUnplug(dev);
    };

    discovery_->inputHandler = [this](devicelink::HidDevice& dev, std::uint8_t reportId,
                                      std::span<const std::uint8_t> data) {
        HidDevData(dev, reportId, data);
    };
    discovery_->startUpdate = [this] {
        bISPClick();
    };
    updater_->requestLoader = [this] {
        btEnterISPClick();
    };
    // Said where whoever started the window sees it; the window is not the
    // place for it.
    updater_->sleepNotHeldOff = [](const update::SleepRefusal& why) {
        const QString cause = !why.errorMessage.isEmpty() ? why.errorMessage
                              : why.kind == update::SleepRefusal::Kind::NoSystemBus
                                  ? QStringLiteral("the system bus cannot be reached")
                                  : QStringLiteral("logind refused the lock");
        std::fprintf(stderr, "quelmar-d115: sleep is not held off: %s\n", qPrintable(cause));
    };

    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    Timer2->start();
}

void TForm1::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void TForm1::FormCreate() {
    state_.PendingRescan = false;
    setStage(kBlank);
    state_.DataEnabled = false;
    state_.DeviceReady = false;
    state_.NormalVid = config::kDefaultNormalVid;
    setVidText(vidFieldText(state_.NormalVid));
    state_.ExeDir = programDirectory();
    QDir::setCurrent(state_.ExeDir); // a failure changes nothing that matters
    showValue(ISPVer, kBlank);
    setDeviceVersion(kBlank);
    Button1Click();
    state_.AutoStartIsp = true;
}

void TForm1::FormClose() {
    releaseOnClose(state_);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // An update is never cut short: closing waits for its end, asked first.
    if (state_.OperationRunning) {
        event->ignore();
        if (!closeWhenDone_->started())
            askToCloseWhenDone();
        return;
    }
    FormClose();
    event->accept();
}

void TForm1::closeWhenDone() {
    if (closeWhenDone_->started())
        return;
    // A loader that comes from now on is left for the next run.
    state_.AutoStartIsp = false;
    state_.PendingAutoStart = false;
    withdrawCloseQuestion();
    // A verdict box open now would hold the reset, and the end, until someone
    // answered it.
    if (openBox_)
        openBox_->done(QMessageBox::Ok);
    closeWhenDone_->start();
}

bool TForm1::closingWhenDone() const {
    return closeWhenDone_->started();
}

// The question does not hold the update up: it waits beside it, window-modal,
// and the update's verdict takes its place if nobody has answered by then.
void TForm1::askToCloseWhenDone() {
    if (closeQuestion_)
        return;
    const auto planned =
        std::chrono::ceil<std::chrono::seconds>(update::plannedUpdateTime()).count();
    auto* box = new ScreenCentredBox(
        QMessageBox::Question, kAppTitle,
        QStringLiteral("An update is running. A running update is never cut: the window can "
                       "close once it ends (about %1 s).")
            .arg(planned),
        QMessageBox::NoButton, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* wait = box->addButton(QStringLiteral("&Close when done"), QMessageBox::AcceptRole);
    box->addButton(QStringLiteral("&Keep open"), QMessageBox::RejectRole);
    box->setDefaultButton(wait);
    connect(box, &QMessageBox::finished, this, [this, box, wait] {
        closeQuestion_ = nullptr;
        if (box->clickedButton() == wait)
            closeWhenDone();
    });
    closeQuestion_ = box;
    box->open();
}

void TForm1::withdrawCloseQuestion() {
    if (const QPointer<QMessageBox> question = std::exchange(closeQuestion_, nullptr))
        question->done(QMessageBox::Cancel);
}

void TForm1::BeginISPClick() {
    if (closingWhenDone())
        return;
    updater_->startDownload();
}
void TForm1::bISPClick() {
    if (closingWhenDone())
        return;
    updater_->runUpdate();
}
void TForm1::bResetClick() {
    updater_->resetLoader();
}
void TForm1::Button1Click() {
    sequence::prepareImage(state_.FwBuf, *this);
}
void TForm1::btEnterISPClick() {
    discovery_->requestLoader();
}
void TForm1::btHIDEnumClick() {
    discovery_->rescanDevices();
}
void TForm1::Button2Click() {
    services_->dumpMemory();
    // A loader claimed while the dump ran starts now that it is over.
    updater_->startPendingSoon();
}
void TForm1::bSaveClick() {
    services_->saveVidOverride();
}
void TForm1::btSaveVIDClick() {
    services_->rescanAll();
}
char TForm1::Edit2KeyPress(char key) {
    return filterVidKey(key);
}

void TForm1::HidCtlArrival(const devicelink::DevicePtr& dev) {
    discovery_->handleArrival(dev);
}
bool TForm1::HidCtlEnumerate(const devicelink::DevicePtr& dev, int idx) {
    return discovery_->handleEnumerate(dev, idx);
}
void TForm1::HidCtlDeviceChange() {
    discovery_->handleDeviceChange();
}
void TForm1::HidCtlDeviceUnplug(const devicelink::DevicePtr& dev) {
    discovery_->handleUnplug(dev);
}
void TForm1::HidDevData(devicelink::HidDevice& dev, std::uint8_t reportId,
                        std::span<const std::uint8_t> data) {
    discovery_->handleInputReport(dev, reportId, data);
}

void TForm1::Timer1Timer() {
    tickWait_->Timer1Timer();
}
void TForm1::Timer2Timer() {
    rescanIfPending(state_, [this] { btHIDEnumClick(); });
}
void TForm1::WaitTick() {
    tickWait_->WaitTick();
}
void TForm1::waitTick() {
    WaitTick();
}

// Edit2 sees typed characters through its key filter; a key the filter turns
// into 0 never reaches the field. Keys without a character (arrows) pass.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == BeginISP && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            if (!key->isAutoRepeat())
                BeginISP->animateClick();
            return true;
        }
    }
    if (watched == Edit2 && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1) {
            const char16_t typed = text.front().unicode();
            // The filter works on single-byte characters; others never pass.
            if (typed > 0x7F || Edit2KeyPress(static_cast<char>(typed)) == 0)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::setConnection(Lamp lamp, const QString& text) {
    const QColor color = lampColor(lamp);
    Shape1->setBrushColor(color);
    lConnect->setText(text);
    setTextColor(lConnect, color);
}

void TForm1::setDeviceStatus(bool online) {
    showValue(DeviceStauts, online ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE"));
    setTextColor(DeviceStauts, online ? kGreen : kRed);
}

void TForm1::setDownloadEnabled(bool enabled) {
    BeginISP->setEnabled(enabled);
    // DOWNLOAD takes the focus it could not hold while disabled, unless the
    // user has put it elsewhere.
    if (enabled && (!focusWidget() || focusWidget() == this))
        BeginISP->setFocus(Qt::OtherFocusReason);
}
void TForm1::setProductId(const QString& text) {
    Edit3->setText(text);
}
void TForm1::setDeviceVersion(const QString& text) {
    showValue(DevVer, text);
}
void TForm1::setStage(const QString& text) {
    showValue(Label4, text);
}

void TForm1::setFirmwareInfo(const QString& checksum, const QString& version) {
    showValue(Label7, checksum);
    showValue(ISPVer, version);
}

void TForm1::setProgressMax(int max) {
    progressMax_ = max;
    showProgress();
}

void TForm1::setProgressMin(int min) {
    progressMin_ = min;
    showProgress();
}

void TForm1::setProgress(int position) {
    progressPosition_ = position;
    showProgress();
}

// QProgressBar ignores values outside its range and resets itself when its
// range moves past the value; the bar shows the nearer end instead.
void TForm1::showProgress() {
    const int max = std::max(progressMin_, progressMax_);
    ProgressBar1->setRange(progressMin_, max);
    ProgressBar1->setValue(std::clamp(progressPosition_, progressMin_, max));
}

QString TForm1::vidText() const {
    return Edit2->text();
}
void TForm1::setVidText(const QString& text) {
    Edit2->setText(text);
}
bool TForm1::encryptionChecked() const {
    return CheckBox1->isChecked();
}
void TForm1::setTickInterval(int ms) {
    Timer1->setInterval(ms);
}
void TForm1::processPendingMessages() {
    QCoreApplication::processEvents();
}

void TForm1::showMessage(const QString& text) {
    showBox(text, false);
}

void TForm1::showError(const QString& text) {
    showBox(text, true);
}

void TForm1::showBox(const QString& text, bool error) {
    // Once the window is closing there is nobody left to read a box.
    if (state_.Closing)
        return;
    // Nor once it closes when done: a box would hold the end up, and the
    // session's end with it. The words stay where whoever started it looks.
    if (closingWhenDone()) {
        std::fprintf(stderr, "quelmar-d115: %s\n", qPrintable(text));
        return;
    }
    // The verdict has come: a close question nobody answered is moot.
    withdrawCloseQuestion();
    if (const auto& hook = error && errorBoxHook ? errorBoxHook : messageBoxHook) {
        hook(text);
        return;
    }
    ScreenCentredBox box(error ? QMessageBox::Critical : QMessageBox::NoIcon, kAppTitle, text,
                         QMessageBox::Ok, this);
    openBox_ = &box;
    box.exec();
    takeFocusBack();
}

// A closed box hands the focus back to the window only if the window system
// activates the window again; some leave no window active.
void TForm1::takeFocusBack() {
    if (state_.Closing || !isVisible())
        return;
    activateWindow();
    if (!focusWidget() || focusWidget() == this || !focusWidget()->isEnabled())
        focusFirstControl();
}

} // namespace quelmar::app
