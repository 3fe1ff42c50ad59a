/*
 * Builds screen-reader interfaces for the help, technical-support and installed-cards windows.
 * Each one is a dialog named by its current caption and described by the text of its memo.
 */
#include "supportformsaccessible.h"

#include "helpform.h"
#include "namedaccessible.h"
#include "pciform.h"
#include "techform.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A window named by its caption and described by the text it shows.
QAccessibleInterface *TextDialog(QWidget *window, TNamedAccessible::TWords text)
{
    // Name and text are both lambdas, so a changed caption or memo is read fresh each time a
    // screen reader asks.
    return new TNamedAccessible(
        window, QAccessible::Dialog, [window] { return window->windowTitle(); }, std::move(text));
}

template <class TMemo> QString PlainText(const TMemo *memo)
{
    // A missing memo reads as an empty description.
    return memo ? memo->toPlainText() : QString();
}

} // namespace

QAccessibleInterface *CreateHelpFormAccessible(THelpForm *help)
{
    return TextDialog(help, [help] { return PlainText(help->HelpRich); });
}

QAccessibleInterface *CreateTechFormAccessible(TTechForm *tech)
{
    return TextDialog(tech, [tech] { return PlainText(tech->TechMemo); });
}

QAccessibleInterface *CreatePCIFormAccessible(TPCIForm *pci)
{
    return TextDialog(pci, [pci] { return PlainText(pci->PCIMemo); });
}
