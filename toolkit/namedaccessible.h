#pragma once
// How a custom widget is named for a screen reader: a fixed role and its own words
// for name and description, where what the program set on the widget wins.

#include <QAccessibleWidget>
#include <QString>

#include <functional>

class QWidget;

// Name or description of `widget`: its accessibleName or accessibleDescription when
// the program set one, otherwise `name` or `description`; empty for other texts.
QString WidgetText(const QWidget *widget, QAccessible::Text t, const QString &name,
                   const QString &description = QString());

// The text of the label whose buddy is `widget`, if any: the number printed next
// to a jumper, "JP3" beside the relay jumper.
QString BuddyLabelText(const QWidget *widget);

// A widget with a fixed role whose default name and description are asked for when
// read, so that they follow a window title or a text that changes.
class TNamedAccessible : public QAccessibleWidget
{
public:
    using TWords = std::function<QString()>;

    TNamedAccessible(QWidget *widget, QAccessible::Role role, TWords name, TWords description = {});

    QString text(QAccessible::Text t) const override;

private:
    TWords FName;
    TWords FDescription;
};
