#include "station/tile_widget.h"

#include "core/timing.h"
#include "station/station_access.h"
#include "station/tile_look.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QToolTip>
#include <QVBoxLayout>

namespace quelmar::station {

namespace {

// Read from a metre away: text well above the desktop's default size.
constexpr double kTextScale = 1.4;
constexpr double kPortScale = 2.0;
constexpr double kWordScale = 1.7;
constexpr double kDetailScale = 1.2;
constexpr int kTileWidth = 285;
// Wide enough to see from a metre away, inside the tile's margin.
constexpr int kFocusFrameWidth = 3;
constexpr int kSpokenStep = 5;
// The open failure's band: black on amber, unlike any state's colour.
const QColor kFlagAmber(0xFF, 0xC8, 0x00);
const QColor kFlagText(0, 0, 0);

QLabel* makeLabel(QWidget* parent, double scale, bool bold) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QString modeText(UnitMode mode) {
    return mode == UnitMode::Loader ? QCoreApplication::translate("station/tile_widget", "loader")
                                    : QCoreApplication::translate("station/tile_widget", "normal");
}

} // namespace

TileWidget::TileWidget(const Tile& tile, QWidget* parent) : QFrame(parent), tile_(tile) {
    installStationAccessibility();
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(kTileWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    // Reached with Tab, so a screen reader can be walked through the tiles.
    setFocusPolicy(Qt::TabFocus);

    port_ = makeLabel(this, kPortScale, true);
    mode_ = makeLabel(this, kTextScale, false);
    flag_ = makeLabel(this, kDetailScale, true);
    flag_->setWordWrap(true);
    flag_->setAutoFillBackground(true);
    flag_->setMargin(4);
    QPalette flagColours = flag_->palette();
    flagColours.setColor(QPalette::Window, kFlagAmber);
    flagColours.setColor(QPalette::WindowText, kFlagText);
    flag_->setPalette(flagColours);
    flag_->setCursor(Qt::PointingHandCursor);
    flag_->setToolTip(QCoreApplication::translate(
        "station/tile_widget", "Click, or press Enter on the tile, to acknowledge"));
    flag_->installEventFilter(this);
    flag_->hide();
    word_ = makeLabel(this, kWordScale, true);
    word_->setAlignment(Qt::AlignCenter);
    word_->setWordWrap(true);
    word_->setAutoFillBackground(true);
    word_->setMargin(4);
    versions_ = makeLabel(this, kTextScale, false);
    phase_ = makeLabel(this, kTextScale, false);
    // A longer language's phase and time left take a second line.
    phase_->setWordWrap(true);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    // The percent stands beside the bar, where no edge of the bar cuts it.
    bar_->setTextVisible(false);
    percent_ = makeLabel(this, kTextScale, true);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Read from the bar's value; a label named by its text would signal
    // every step.
    percent_->setAccessibleName(QCoreApplication::translate("station/tile_widget", "Percent done"));
    percent_->setMinimumWidth(percent_->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    bar_->setFixedHeight(percent_->fontMetrics().height());
    detail_ = makeLabel(this, kDetailScale, false);
    detail_->setWordWrap(true);
    // Two lines for a failure's detail in every tile, so that rows line up.
    detail_->setMinimumHeight(2 * detail_->fontMetrics().lineSpacing());

    auto* top = new QHBoxLayout;
    top->addWidget(port_);
    top->addStretch();
    top->addWidget(mode_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(flag_);
    layout->addWidget(word_);
    layout->addWidget(versions_);
    layout->addWidget(phase_);
    auto* progress = new QHBoxLayout;
    progress->addWidget(bar_, 1);
    progress->addWidget(percent_);
    layout->addLayout(progress);
    layout->addWidget(detail_);
    layout->addStretch();

    throttle_.setSingleShot(true);
    throttle_.setInterval(timing::kTileRepaint);
    connect(&throttle_, &QTimer::timeout, this, [this] {
        if (!pending_)
            return;
        pending_ = false;
        apply();
        throttle_.start();
    });
    apply();
}

void TileWidget::setTile(const Tile& tile, bool resultChanged) {
    tile_ = tile;
    if (resultChanged) {
        pending_ = false;
        apply();
        announceResult();
        return;
    }
    if (throttle_.isActive()) {
        pending_ = true;
        return;
    }
    apply();
    throttle_.start();
}

void TileWidget::apply() {
    const TileLook look = lookOf(tile_);
    const QString port = QString::fromStdString(tile_.port);
    port_->setText(port);
    mode_->setText(modeText(tile_.mode));
    word_->setText(look.word);
    // A new palette repaints and re-polishes the label: only when it changes.
    QPalette palette = word_->palette();
    if (palette.color(QPalette::Window) != look.background ||
        palette.color(QPalette::WindowText) != look.foreground) {
        palette.setColor(QPalette::Window, look.background);
        palette.setColor(QPalette::WindowText, look.foreground);
        word_->setPalette(palette);
    }
    versions_->setText(look.versions);
    const QString left = timeLeftText(tile_);
    QString phase = tile_.state == Tile::State::Updating ? tile_.phase : QString();
    if (!left.isEmpty())
        phase += QStringLiteral("  ·  ") + left;
    phase_->setText(phase);
    const int percent = tile_.result && tile_.result->outcome == Outcome::Ok ? 100 : tile_.percent;
    // Every step of a bar is an event that a screen reader handles in turn;
    // sixteen bars in steps of one percent keep its queue so long that it
    // drops the events of results. With a screen reader on, the bar moves in
    // steps of five; the label beside it keeps the exact figure.
    bar_->setValue(QAccessible::isActive() ? percent - percent % kSpokenStep : percent);
    percent_->setText(QStringLiteral("%1%").arg(percent));
    // Each change of a name or description is an event to every screen
    // reader; a flood of them makes a reader drop the ones that matter (a
    // result's announcement): only real changes, and the percent only in the
    // bar's value.
    const QString barName =
        QCoreApplication::translate("station/tile_widget", "Progress of port %1").arg(port);
    if (bar_->accessibleName() != barName)
        bar_->setAccessibleName(barName);
    detail_->setText(look.detail);
    if (toolTip() != look.details)
        setToolTip(look.details);
    QString name = look.accessibleName;
    if (!flag_->text().isEmpty())
        name += QStringLiteral("; ") + flag_->text().toLower();
    if (accessibleName() != name)
        setAccessibleName(name);
    // The details beyond what the tile shows: where, why, which files.
    QString description = tile_.state == Tile::State::Updating
                              ? QStringLiteral("%1, %2").arg(tile_.phase, look.versions)
                              : look.versions;
    if (look.details != look.detail && look.details.startsWith(look.detail))
        description += QStringLiteral(". ") + look.details.mid(look.detail.size()).trimmed();
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
}

void TileWidget::setOpenFailure(const QString& text) {
    if (text == flag_->text())
        return;
    flag_->setText(text);
    flag_->setVisible(!text.isEmpty());
    apply();
    updateGeometry();
}

// As tall as its texts need at its width, so that no line of them is cut:
// the layout's own hint measures wrapped labels at a width of their choosing.
QSize TileWidget::sizeHint() const {
    if (!layout())
        return QFrame::sizeHint();
    return {kTileWidth, layout()->totalHeightForWidth(kTileWidth)};
}

QSize TileWidget::minimumSizeHint() const {
    return sizeHint();
}

void TileWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F1:
        // The details a mouse gets by hovering, for the keyboard.
        if (event->modifiers() == Qt::NoModifier && !toolTip().isEmpty()) {
            QToolTip::showText(mapToGlobal(QPoint(0, height())), toolTip(), this);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit acknowledgeRequested(tile_.port);
        event->accept();
        return;
    default:
        break;
    }
    QFrame::keyPressEvent(event);
}

bool TileWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == flag_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit acknowledgeRequested(tile_.port);
    return QFrame::eventFilter(watched, event);
}

void TileWidget::announceResult() {
    // Only a result is said: a screen reader hears it wherever its focus is.
    if (tile_.result)
        emit resultToSay(accessibleName() + QStringLiteral("."));
}

void TileWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), kFocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const int inset = kFocusFrameWidth / 2;
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

void TileWidget::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
}

void TileWidget::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}

QString TileWidget::word() const {
    return word_->text();
}

QString TileWidget::detail() const {
    return detail_->text();
}

QString TileWidget::phase() const {
    return phase_->text();
}

int TileWidget::percent() const {
    return bar_->value();
}

QString TileWidget::openFailure() const {
    return flag_->text();
}

} // namespace quelmar::station
