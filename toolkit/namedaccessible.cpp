/*
 * Supplies screen-reader texts for custom widgets. TNamedAccessible calls its word functions each
 * time a name or description is read and passes the results to WidgetText, where a name or
 * description set on the widget takes precedence. Every other text comes from QAccessibleWidget.
 */
#include "namedaccessible.h"

#include <QLabel>
#include <QWidget>

QString WidgetText(const QWidget *widget, QAccessible::Text t, const QString &name,
                   const QString &description)
{
    switch (t) {
    case QAccessible::Name:
        return widget->accessibleName().isEmpty() ? name : widget->accessibleName();
    case QAccessible::Description:
        return widget->accessibleDescription().isEmpty() ? description
                                                         : widget->accessibleDescription();
    default:
        return {};
    }
}

QString BuddyLabelText(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (!parent)
        return {};
    // Only siblings are searched, so a label elsewhere in the window whose buddy is this widget is
    // not found; the first match wins.
    for (const QObject *child : parent->children()) {
        const auto *label = qobject_cast<const QLabel *>(child);
        if (label && label->buddy() == widget)
            return label->text();
    }
    return {};
}

TNamedAccessible::TNamedAccessible(QWidget *widget, QAccessible::Role role, TWords name,
                                   TWords description)
    : QAccessibleWidget(widget, role), FName(std::move(name)), FDescription(std::move(description))
{}

QString TNamedAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name || t == QAccessible::Description) {
        // A missing word function gives an empty default.
        const QString name = FName ? FName() : QString();
        const QString description = FDescription ? FDescription() : QString();
        return WidgetText(widget(), t, name, description);
    }
    return QAccessibleWidget::text(t);
}
