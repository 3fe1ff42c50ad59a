/*
 * Builds the accessible interface of a popup window as a dialog, named by the window title and
 * described by the memo's text.
 */
#include "popupformaccessible.h"

#include "boardhighlight.h" // the popup holds its ring in a QPointer
#include "namedaccessible.h"
#include "popupform.h"

#include <QPlainTextEdit>

QAccessibleInterface *CreatePopupFormAccessible(TPopupForm *popup)
{
    // Until BuildChildren has made the memo, the description is an empty string.
    return new TNamedAccessible(
        popup, QAccessible::Dialog, [popup] { return popup->windowTitle(); },
        [popup] { return popup->StatusMemo ? popup->StatusMemo->toPlainText() : QString(); });
}
