#pragma once
// An option's popup window for a screen reader: a dialog named by its caption and
// described by the explanation it shows.

class QAccessibleInterface;
class TPopupForm;

QAccessibleInterface *CreatePopupFormAccessible(TPopupForm *popup);
