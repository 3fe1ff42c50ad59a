/*
 * Exposes a two-pin jumper as a check box whose checked flag is read live from Closed. The name
 * comes from the label beside it, with "Jumper" when there is none. Toggle is routed through
 * Click.
 */
#include "twojumperaccessible.h"

#include "namedaccessible.h"
#include "twojumper.h"

TTwoJumperAccessible::TTwoJumperAccessible(TTwoJumper *jumper)
    : QAccessibleWidget(jumper, QAccessible::CheckBox)
{}

TTwoJumper *TTwoJumperAccessible::Jumper() const
{
    return static_cast<TTwoJumper *>(widget());
}

QString TTwoJumperAccessible::text(QAccessible::Text t) const
{
    const QString label = BuddyLabelText(widget());
    return WidgetText(widget(), t,
                      label.isEmpty() ? QStringLiteral("Jumper")
                                      : label + QStringLiteral(" jumper"));
}

QAccessible::State TTwoJumperAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Checkable is set every time, so the jumper reads as a check box even when open.
    s.checkable = true;
    s.checked = Jumper()->Closed();
    return s;
}

QStringList TTwoJumperAccessible::actionNames() const
{
    return {toggleAction()};
}

void TTwoJumperAccessible::doAction(const QString &action)
{
    // On a radio-enabled panel a click selects instead of toggling, so Toggle leaves a closed
    // jumper closed.
    if (action == toggleAction())
        Jumper()->Click();
}
