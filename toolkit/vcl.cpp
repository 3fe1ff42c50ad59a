/*
 * Implements the small component-model helpers on top of Qt. Tag and design mode are dynamic
 * properties on the object, look-ups walk all of an owner's descendants, and colours come from the
 * application's or the widget's palette. HideOnClose attaches a private event filter as a child of
 * the window. Nothing here keeps state of its own beyond those properties and filter objects.
 */
#include "vcl.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {

// Turns the close of the window it watches into a hide (see Vcl::HideOnClose).
class THideOnClose : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a close of the window that owns the filter is handled; ignoring the event keeps Qt
        // from accepting the close, and returning true stops it going any further.
        if (event->type() != QEvent::Close || watched != parent())
            return false;
        event->ignore();
        static_cast<QWidget *>(watched)->hide();
        return true;
    }
};

} // namespace

namespace Vcl {

int Tag(const QObject *object)
{
    // A null object and an object that was never tagged both give 0, because a missing property
    // converts to 0.
    return object ? object->property("Tag").toInt() : 0;
}

void SetTag(QObject *object, int tag)
{
    object->setProperty("Tag", tag);
}

QObject *FindComponent(const QObject *owner, const QString &name)
{
    if (!owner || name.isEmpty())
        return nullptr;
    // findChildren searches every depth, so a grandchild matches too; when two names differ only
    // in case, the first one in Qt's search order wins.
    const auto all = owner->findChildren<QObject *>();
    for (QObject *child : all) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

QString UniqueName(const QObject *owner, const QString &stem)
{
    // Counting starts at 1, so "Panel" gives "Panel1" when that name is free, else "Panel2", and
    // so on; the loop only ends on a free name.
    for (int n = 1;; ++n) {
        const QString candidate = stem + QString::number(n);
        if (NameIsFree(owner, candidate))
            return candidate;
    }
}

bool InDesignMode(const QObject *object)
{
    // The flag is inherited: an object is in design mode when it or any of its ancestors has the
    // property set.
    for (const QObject *o = object; o; o = o->parent()) {
        if (o->property("DesignMode").toBool())
            return true;
    }
    return false;
}

void SetDesignMode(QObject *object, bool on)
{
    object->setProperty("DesignMode", on);
}

QColor WindowColor()
{
    return QApplication::palette().color(QPalette::Base);
}

QColor ButtonFaceColor()
{
    return QApplication::palette().color(QPalette::Button);
}

QColor WindowTextColor()
{
    return QApplication::palette().color(QPalette::WindowText);
}

QSize OuterSizeOf(const QWidget *parent)
{
    if (!parent)
        return {};
    if (parent->isWindow())
        return parent->frameGeometry().size();
    // A main window's central widget reports the main window's frame size rather than its own
    // size.
    if (auto *main = qobject_cast<const QMainWindow *>(parent->parentWidget());
        main && main->centralWidget() == parent)
        return main->frameGeometry().size();
    return parent->size();
}

QColor BackgroundColor(const QWidget *widget)
{
    return widget->palette().color(widget->backgroundRole());
}

void SetBackgroundColor(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(widget->backgroundRole(), color);
    widget->setPalette(pal);
    // Without auto-fill a child widget does not paint its palette background, so the colour set
    // above would not show.
    widget->setAutoFillBackground(true);
}

void SetEditColor(QWidget *edit, const QColor &color)
{
    QPalette pal = edit->palette();
    // Only Base changes, the role behind an edit box's text; the widget's other palette colours
    // stay as they were.
    pal.setColor(QPalette::Base, color);
    edit->setPalette(pal);
}

void HideOnClose(QWidget *window)
{
    // THideOnClose has no meta-object of its own, so findChild would take any child
    // for one: look for it by its C++ type.
    const QObjectList &children = window->children();
    if (std::any_of(children.begin(), children.end(),
                    [](const QObject *child) { return dynamic_cast<const THideOnClose *>(child); }))
        return;
    // The filter is a child of the window, so it is deleted with it; the check above keeps a
    // second call from adding another one.
    window->installEventFilter(new THideOnClose(window));
}

} // namespace Vcl
