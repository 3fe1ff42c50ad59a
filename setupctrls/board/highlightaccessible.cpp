/*
 * Exposes a highlight ring to assistive tools as a button named by its caption, with press as the
 * only action, which calls the ring's Press.
 */
#include "highlightaccessible.h"

#include "boardhighlight.h"
#include "namedaccessible.h"

namespace {

const QString RING_DESCRIPTION = QStringLiteral("opens its settings window");

} // namespace

THighlightAccessible::THighlightAccessible(TBoardHighlight *ring)
    : QAccessibleWidget(ring, QAccessible::Button)
{}

TBoardHighlight *THighlightAccessible::Highlight() const
{
    return static_cast<TBoardHighlight *>(widget());
}

bool THighlightAccessible::Pinned() const
{
    // True when any of the ring's linked highlights has a visible popup and is pinned.
    for (const TBoardHighlight *h : Highlight()->LinkedHighlights()) {
        if (h->Popup() && h->Popup()->isVisible() && h->Pinned())
            return true;
    }
    return false;
}

QString THighlightAccessible::text(QAccessible::Text t) const
{
    return WidgetText(widget(), t, Highlight()->CaptionText(), RING_DESCRIPTION);
}

QAccessible::State THighlightAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Pressed and checked both follow the pin, so a tool reads the ring as a toggle that is on
    // while the popup stays.
    s.pressed = s.checked = Pinned();
    return s;
}

QStringList THighlightAccessible::actionNames() const
{
    return {pressAction()};
}

void THighlightAccessible::doAction(const QString &action)
{
    if (action == pressAction())
        Highlight()->Press();
}
