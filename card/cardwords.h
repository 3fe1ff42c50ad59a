#pragma once
// The card's settings in words, for the setup sheet and the one-line summary: the
// values as the option lists name them, and what to do on the card by the numbers
// and labels printed on it.

#include "cardsettings.h"

#include <QString>

// The value shown for an option group that has never been entered.
inline const QString NotSetText = QStringLiteral("not set");

// The values as text: the base address in hexadecimal, the interrupt and relay
// list items, or "not set" for a group never entered.
QString BaseAddressValue(const TCardSettings &settings);
QString IrqValue(const TCardSettings &settings);
QString RelayValue(const TCardSettings &settings);

// The card's switch set to `address`: "A3-A9: ON ON ON ON ON OFF OFF".
QString SwitchPositions(int address);

// What to do on the card; empty for a group never entered:
// "SW1 levers: 1 ON, 2 ON, ..., 7 OFF (lever 1 is A3, lever 7 is A9)",
QString LeverPositions(const TCardSettings &settings);
// "Cap on the pin pair labelled 5 of the IRQ 2-7 block; none on the IRQ 10-15 block",
QString IrqCap(const TCardSettings &settings);
// "JP3: cap on pins 1-2 (pin 1 is at the marked corner)".
QString RelayCap(const TCardSettings &settings);

// One line for the clipboard, for example "GRD-KTX: base address 300 (SW1 levers
// 1-7: ON ON ON ON ON OFF OFF), IRQ5 (cap on pins labelled 5), relay
// Watchdog-Controlled (JP3 cap on pins 1-2)".
QString SettingsSummary(const TCardSettings &settings, const QString &cardName);
