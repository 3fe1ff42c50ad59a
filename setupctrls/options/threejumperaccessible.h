#pragma once
// A three-pin jumper for a screen reader: a button named after the label beside it
// ("JP3") whose value reads where the cap sits; Press steps the cap as a click does.

#include "textvalueaccessible.h"

class TThreeJumper;

class TThreeJumperAccessible : public TTextValueAccessible
{
public:
    explicit TThreeJumperAccessible(TThreeJumper *jumper);

    TThreeJumper *Jumper() const;

    QString ValueText() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &action) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    using TTextValueAccessible::text;
};
