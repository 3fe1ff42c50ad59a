#pragma once
// A custom widget whose value a screen reader reads as text that nobody edits: the
// address switch, the three-pin jumper. The widget reports a change of that text
// itself, with a text update event.

#include <QAccessibleWidget>
#include <QString>

class TTextValueAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    TTextValueAccessible(QWidget *widget, QAccessible::Role role);

    // The value in words, as read now.
    virtual QString ValueText() const = 0;

    void *interface_cast(QAccessible::InterfaceType t) override;

    // Read-only text: no selection, no cursor, no attributes.
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override;
    int characterCount() const override { return int(ValueText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override;

    using QAccessibleWidget::text;
};
