#pragma once
// The help, technical support and installed-cards windows for a screen reader:
// dialogs named by their captions and described by the text they show.

class QAccessibleInterface;
class THelpForm;
class TPCIForm;
class TTechForm;

QAccessibleInterface *CreateHelpFormAccessible(THelpForm *help);
QAccessibleInterface *CreateTechFormAccessible(TTechForm *tech);
QAccessibleInterface *CreatePCIFormAccessible(TPCIForm *pci);
