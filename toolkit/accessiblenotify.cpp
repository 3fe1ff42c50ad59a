/*
 * Forwards widget changes and focus moves to assistive technology, doing nothing unless some
 * listener is active.
 */
#include "accessiblenotify.h"

#include <QAccessible>
#include <QWidget>

void NotifyAccessibleFocus(QWidget *widget)
{
    if (!widget || !widget->hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QAccessibleInterface *inner = iface ? iface->focusChild() : nullptr;
    // A focus event is sent only for a child distinct from the widget's own interface.
    if (!inner || inner == iface)
        return;
    QAccessibleEvent event(inner, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void NotifyAccessibleChange(QWidget *widget)
{
    if (!widget || !QAccessible::isActive())
        return;
    // Interfaces that don't implement TChangeReporter are silently skipped.
    if (auto *reporter =
            dynamic_cast<TChangeReporter *>(QAccessible::queryAccessibleInterface(widget)))
        reporter->ReportChange();
}
