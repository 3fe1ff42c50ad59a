/*
 * Serves the widget's current ValueText as read-only accessible text, computed afresh on every
 * query, and hands out the text interface through interface_cast.
 */
#include "textvalueaccessible.h"

TTextValueAccessible::TTextValueAccessible(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{}

void *TTextValueAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString TTextValueAccessible::text(int start, int end) const
{
    const QString value = ValueText();
    // A negative or too large end means the end of the text, and start is clamped to 0..end: on
    // "ABCDE", text(-3, 9) returns all five letters.
    if (end < 0 || end > value.size())
        end = int(value.size());
    start = qBound(0, start, end);
    return value.mid(start, end - start);
}

QString TTextValueAccessible::attributes(int, int *start, int *end) const
{
    *start = 0;
    *end = characterCount();
    return {};
}
