/*
 * Reads the value from the jumper's current state and orientation each time it is asked, so a
 * turned jumper also gets its state words turned.
 */
#include "threejumperaccessible.h"

#include "namedaccessible.h"
#include "optionwords.h"
#include "threejumper.h"

TThreeJumperAccessible::TThreeJumperAccessible(TThreeJumper *jumper)
    : TTextValueAccessible(jumper, QAccessible::Button)
{}

TThreeJumper *TThreeJumperAccessible::Jumper() const
{
    return static_cast<TThreeJumper *>(widget());
}

QString TThreeJumperAccessible::ValueText() const
{
    return JumperStateText(Jumper()->JumperState(), Jumper()->Orientation());
}

QString TThreeJumperAccessible::text(QAccessible::Text t) const
{
    // The value depends only on the state; every other text goes through the buddy-label naming.
    if (t == QAccessible::Value)
        return ValueText();
    const QString label = BuddyLabelText(widget());
    // Without a label beside the jumper, the name falls back to "Jumper".
    return WidgetText(widget(), t, label.isEmpty() ? QStringLiteral("Jumper") : label);
}

QStringList TThreeJumperAccessible::actionNames() const
{
    return {pressAction()};
}

void TThreeJumperAccessible::doAction(const QString &action)
{
    // Any other action name is ignored.
    if (action == pressAction())
        Jumper()->Click();
}
