#pragma once
// A two-pin jumper for a screen reader: a check box, checked when the cap closes
// it, named after the number label beside it ("5 jumper"); Toggle acts as a click.

#include <QAccessibleWidget>

class TTwoJumper;

class TTwoJumperAccessible : public QAccessibleWidget
{
public:
    explicit TTwoJumperAccessible(TTwoJumper *jumper);

    TTwoJumper *Jumper() const;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &action) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};
