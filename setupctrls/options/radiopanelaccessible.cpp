/*
 * A grouping interface whose name, read at each request, is its top-level window's title; empty
 * while the panel is itself a window.
 */
#include "radiopanelaccessible.h"

#include "namedaccessible.h"
#include "radiopanel.h"

QAccessibleInterface *CreateRadioPanelAccessible(TRadioPanel *panel)
{
    return new TNamedAccessible(panel, QAccessible::Grouping, [panel] {
        return panel->window() != panel ? panel->window()->windowTitle() : QString();
    });
}
