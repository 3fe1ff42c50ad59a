#pragma once
// An option panel for a screen reader: a group, named in its popup after the
// popup's caption.

class QAccessibleInterface;
class TRadioPanel;

QAccessibleInterface *CreateRadioPanelAccessible(TRadioPanel *panel);
