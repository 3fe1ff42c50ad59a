#pragma once
// The card's settings as the main window's components hold them, read for the
// setup sheet and for the one-line summary on the clipboard. Nothing here keeps a
// copy: every call reads the combo boxes, the address switch and the jumpers anew.

#include "setupsheet.h"

#include <QString>

class QDate;
class TMainForm;

// The value shown for an option group that has never been opened.
inline const QString NotSetText = QStringLiteral("not set");

// The card's name, as the supporter names it.
QString CardName(const TMainForm &form);

// The values as text: the base address in hexadecimal, the interrupt and relay
// list items, or "not set" for a group never opened.
QString BaseAddressValue(const TMainForm &form);
QString SwitchPositions(const TMainForm &form); // "A3-A9: ON ON ON ON ON OFF OFF"
QString IrqValue(const TMainForm &form);
QString RelayValue(const TMainForm &form);

// What to do on the card, in words, by the numbers and labels printed on it; empty
// for a group never opened:
// "SW1 levers: 1 ON, 2 ON, ..., 7 OFF (lever 1 is A3, lever 7 is A9)",
QString LeverPositions(const TMainForm &form);
// "Cap on the pin pair labelled 5 of the IRQ 2-7 block; none on the IRQ 10-15 block",
QString IrqCap(const TMainForm &form);
// "JP3: cap on pins 1-2 (pin 1 is at the marked corner)".
QString RelayCap(const TMainForm &form);

// One line for the clipboard, for example "GRD-KTX: base address 300 (SW1 levers
// 1-7: ON ON ON ON ON OFF OFF), IRQ5 (cap on pins labelled 5), relay
// Watchdog-Controlled (JP3 cap on pins 1-2)".
QString SettingsSummary(const TMainForm &form);

// The printable sheet, dated `date`, with the options in the order of the
// "&Settings" menu.
TSetupSheet SettingsSheet(const TMainForm &form, const QDate &date);
