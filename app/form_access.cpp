#include "app/form_access.h"

#include "app/main_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QProgressBar>

#include <cmath>

namespace quelmar::app {

namespace {

// A control counts as seen when it is shown and lies in the client area;
// the window keeps service controls hidden or beyond its right edge.
bool seen(const QWidget* form, const QWidget* control) {
    return control->isVisibleTo(form) && form->rect().intersects(control->geometry());
}

// The window as a frame whose children are only the controls a person sees:
// the others are neither read out nor pressed through assistive technology.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(controls().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = controls();
        if (index < 0 || index >= list.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(controls().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> controls() const {
        QList<QWidget*> list;
        for (QWidget* control : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!control->isWindow() && seen(widget(), control))
                list << control;
        return list;
    }
};

// The bar's range is flash addresses. Screen readers compute a percentage as
// value over span, ignoring the minimum, so the bar reports its position as
// a percentage of its range, from 0 to 100.
class PercentBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PercentBarAccessible(QProgressBar* bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QStringLiteral("%1%").arg(percent());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return percent(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    int percent() const {
        const auto* bar = static_cast<const QProgressBar*>(widget());
        const double span = double(bar->maximum()) - bar->minimum();
        if (span <= 0)
            return 0;
        return static_cast<int>(std::floor(100.0 * (bar->value() - bar->minimum()) / span));
    }
};

QAccessibleInterface* formFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        return new FormAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("QProgressBar") &&
        qobject_cast<TForm1*>(object->parent()) != nullptr)
        return new PercentBarAccessible(static_cast<QProgressBar*>(object));
    return nullptr;
}

} // namespace

void installFormAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&formFactory);
        return true;
    }();
    (void)installed;
}

} // namespace quelmar::app
