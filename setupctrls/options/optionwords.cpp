/*
 * Turns the switch address and the three-pin cap position into the phrases a screen reader speaks.
 */
#include "optionwords.h"

#include "switchbits.h"

#include <QStringList>

QString SwitchValueText(int address, int numSwitches, bool onIsOne)
{
    QStringList parts;
    // Each bit from LowestSwitchBit up to SWITCH_TOP_BIT gives one part. The address then follows
    // in upper-case hexadecimal.
    for (int bit = LowestSwitchBit(numSwitches); bit <= SWITCH_TOP_BIT; ++bit) {
        parts << QStringLiteral("A%1 %2").arg(bit).arg(
            SwitchIsOn(address, bit, onIsOne) ? QStringLiteral("ON") : QStringLiteral("OFF"));
    }
    return parts.join(QStringLiteral(", ")) + QStringLiteral(": address ") +
           QString::number(address, 16).toUpper();
}

QString JumperStateText(TJumperState state, TOrientationType orientation)
{
    if (state == jsOpen)
        return QStringLiteral("no cap, all pins open");
    // The upright left end faces: left (otUp), right (otDown), down (otLeft), up (otRight).
    static const char *const NEAR_END[] = {"left", "right", "bottom", "top"};
    static const char *const FAR_END[] = {"right", "left", "top", "bottom"};
    // An orientation outside the enumeration reads as upright, so the tables are never indexed out
    // of range.
    if (orientation < otUp || orientation > otRight)
        orientation = otUp;
    if (state == jsLeft)
        return QStringLiteral("cap on %1 and middle pins")
            .arg(QLatin1String(NEAR_END[orientation]));
    return QStringLiteral("cap on middle and %1 pins").arg(QLatin1String(FAR_END[orientation]));
}
