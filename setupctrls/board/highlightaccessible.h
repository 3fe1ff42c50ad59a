#pragma once
// A ring on the card photograph for a screen reader: a button named by its
// caption that opens its settings window; pressed and checked while its group's
// popup is on screen and pinned. Press acts as a click on the ring.

#include <QAccessibleWidget>

class TBoardHighlight;

class THighlightAccessible : public QAccessibleWidget
{
public:
    explicit THighlightAccessible(TBoardHighlight *ring);

    TBoardHighlight *Highlight() const;
    // The ring's group has its popup on screen and pinned.
    bool Pinned() const;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &action) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};
