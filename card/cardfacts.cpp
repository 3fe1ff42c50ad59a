/*
 * Maps interrupt list items to levels and relay caps to modes, gives the JP3 pin text and each
 * relay mode's hint, and checks a typed base address against the switch's range. Every lookup is a
 * search of the fixed tables in CardFacts.
 */
#include "cardfacts.h"

#include <algorithm>

namespace CardFacts {

int IrqItem(int level)
{
    // A linear search, so item 0 ("None") answers level -1 and level 10 answers item 7.
    const auto found = std::find(IRQ_LEVELS.begin(), IRQ_LEVELS.end(), level);
    return found == IRQ_LEVELS.end() ? -1 : int(found - IRQ_LEVELS.begin());
}

int IrqLevel(int item)
{
    return item >= 0 && item < int(IRQ_LEVELS.size()) ? IRQ_LEVELS[item] : -1;
}

TRelayMode RelayModeOfCap(TJumperState cap)
{
    const auto found = std::find(RELAY_CAPS.begin(), RELAY_CAPS.end(), cap);
    // The cap's place in RELAY_CAPS is the mode: jsRight at 1 gives rmEnergized.
    return found == RELAY_CAPS.end() ? rmWatchdog : TRelayMode(found - RELAY_CAPS.begin());
}

QString Jp3Pins(TJumperState cap)
{
    switch (cap) {
    case jsLeft:
        return QStringLiteral("1-2");
    case jsRight:
        return QStringLiteral("2-3");
    case jsOpen:
        break;
    }
    return {};
}

QString RelayHint(TRelayMode mode)
{
    switch (mode) {
    case rmWatchdog:
        return QStringLiteral("Relay switches when the watchdog times out");
    case rmEnergized:
        return QStringLiteral("Relay stays energized; watchdog ignored");
    case rmDeEnergized:
        return QStringLiteral("Relay stays released; watchdog ignored");
    }
    return {};
}

QString TrimTyped(const QString &text)
{
    qsizetype first = 0, last = text.size();
    // Code units up to 32 (space and controls) go from both ends; all-blank text trims to empty.
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

QString SwitchRangeNote(const QString &typed)
{
    const QString text = TrimTyped(typed);
    if (text.isEmpty())
        return QStringLiteral("Type an address, 100-3F8");
    // Checks run empty, then non-hex (so "0x200" stops at 'x'), then range, then step: "204" is
    // 516, in range, but 516 % 8 = 4.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f')))
            return QStringLiteral("Hex digits only, 100-3F8");
    }
    bool ok = false; // false for more digits than 64 bits hold: far out of range too
    const qulonglong value = text.toULongLong(&ok, 16);
    if (!ok || value < LOWEST_BASE || value > HIGHEST_BASE)
        return QStringLiteral("The switch covers 100-3F8");
    if (value % BASE_STEP != 0)
        return QStringLiteral("Steps of 8 only, 100-3F8");
    return {};
}

} // namespace CardFacts
