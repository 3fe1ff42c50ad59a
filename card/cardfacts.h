#pragma once
// What is true of the GRD-KTX card whatever it is set to: its names, the options
// its rings stand for, the items of the option lists, the addresses its switch
// covers, and how each relay mode and interrupt level is set on the card. The main
// window, the setup sheet, the one-line summary, the command line and the hints all
// take them from here. Qt Core only.

#include "jumperstate.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace CardFacts {

// The card's name and that of its second make, and who makes it.
inline const QString CARD_NAME = QStringLiteral("GRD-KTX");
inline const QString CARD_NAME_B = QStringLiteral("KTR810-L");
inline const QString COMPANY_NAME = QStringLiteral("Norvale");

// The options' titles, as their rings and Settings menu entries show them.
inline const QString BASE_TITLE = QStringLiteral("&Base Address");
inline const QString IRQ_TITLE = QStringLiteral("&IRQ Level");
inline const QString RELAY_TITLE = QStringLiteral("Relay &Enabling");

// The address switch SW1: seven switches for address bits A3 to A9, lever 1 on A3,
// ON meaning 0.
constexpr int SWITCH_COUNT = 7;
constexpr bool SWITCH_ON_IS_ONE = false;
// The base addresses the switch is meant for, in steps of the card's eight ports.
constexpr int LOWEST_BASE = 0x100;
constexpr int HIGHEST_BASE = 0x3F8;
constexpr int BASE_STEP = 8;
constexpr int DEFAULT_BASE = 0x200;

// The interrupt list's items, and the level each one sets (-1 for "None").
inline const QStringList IRQ_ITEMS = {"None", "IRQ2",  "IRQ3",  "IRQ4",  "IRQ5",  "IRQ6",
                                      "IRQ7", "IRQ10", "IRQ11", "IRQ12", "IRQ14", "IRQ15"};
constexpr std::array<int, 12> IRQ_LEVELS = {-1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14, 15};
// The item of `level`; -1 for a level the card cannot use.
int IrqItem(int level);
// The level of list item `item`; -1 for "None" and for no item.
int IrqLevel(int item);
// The numbers printed beside the pin pairs of the two interrupt blocks: IRQ 2 to 7
// from the left, and IRQ 15 to 10 from the left.
inline const QStringList IRQ_LOW_LABELS = {"2", "3", "4", "5", "6", "7"};
inline const QStringList IRQ_HIGH_LABELS = {"15", "14", "12", "11", "10"};

// The relay modes in the order of the relay list.
enum TRelayMode { rmWatchdog, rmEnergized, rmDeEnergized };
constexpr int RELAY_MODE_COUNT = 3;
inline const QStringList RELAY_ITEMS = {"Watchdog-Controlled", "Always Energized",
                                        "Always De-Energized"};
// The cap on JP3 for each relay mode, and the mode a cap sets.
constexpr std::array<TJumperState, RELAY_MODE_COUNT> RELAY_CAPS = {jsLeft, jsRight, jsOpen};
TRelayMode RelayModeOfCap(TJumperState cap);
// The pins of JP3 that the cap joins ("1-2"); empty for no cap.
QString Jp3Pins(TJumperState cap);
// What each relay mode does, in a line for the popup's status bar.
QString RelayHint(TRelayMode mode);

// Why the switch cannot show the typed base address as it stands, naming the range
// it is meant for ("Steps of 8 only, 100-3F8"); empty for an address it shows as
// typed. Blanks and control characters around the text do not count.
QString SwitchRangeNote(const QString &typed);
// `text` without the blanks and control characters around it.
QString TrimTyped(const QString &text);

} // namespace CardFacts
