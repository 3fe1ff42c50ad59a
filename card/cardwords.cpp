/*
 * Turns TCardSettings into text. The value functions give NotSetText for a group never entered,
 * while the card instructions give an empty string instead. Switch words come from SwitchIsOn over
 * bits LowestSwitchBit(SWITCH_COUNT) through SWITCH_TOP_BIT. SettingsSummary joins the value texts
 * with short switch, interrupt cap and JP3 notes.
 */
#include "cardwords.h"

#include "switchbits.h"

#include <QStringList>

using namespace CardFacts;

namespace {

QString OnOff(int address, int bit)
{
    // Whether a set address bit reads ON is decided by SWITCH_ON_IS_ONE.
    return SwitchIsOn(address, bit, SWITCH_ON_IS_ONE) ? QStringLiteral("ON")
                                                      : QStringLiteral("OFF");
}

// The cap of JP3 for the relay mode chosen.
TJumperState RelayCapOf(const TCardSettings &settings)
{
    // The mode indexes RELAY_CAPS directly, so callers first check that RelayMode() holds a value,
    // as RelayCap and SettingsSummary do.
    return RELAY_CAPS[*settings.RelayMode()];
}

} // namespace

QString BaseAddressValue(const TCardSettings &settings)
{
    const std::optional<int> address = settings.BaseAddress();
    // Upper-case hexadecimal without a prefix, for example 0x2f8 gives "2F8".
    return address ? QString::number(*address, 16).toUpper() : NotSetText;
}

QString IrqValue(const TCardSettings &settings)
{
    const std::optional<int> level = settings.IrqLevel();
    if (!level)
        return NotSetText;
    const int item = IrqItem(*level);
    // An item index below zero falls back to the list's first item; value() gives an empty string
    // for an index past the end.
    return IRQ_ITEMS.value(item < 0 ? 0 : item);
}

QString RelayValue(const TCardSettings &settings)
{
    return settings.RelayMode() ? RELAY_ITEMS.value(*settings.RelayMode()) : NotSetText;
}

QString SwitchPositions(int address)
{
    const int lowest = LowestSwitchBit(SWITCH_COUNT);
    QStringList positions;
    // With seven switches LowestSwitchBit gives 9 + 1 - 7 = 3, so bits 3 to 9 are listed lowest
    // first.
    for (int bit = lowest; bit <= SWITCH_TOP_BIT; ++bit)
        positions << OnOff(address, bit);
    return QStringLiteral("A%1-A%2: %3")
        .arg(lowest)
        .arg(SWITCH_TOP_BIT)
        .arg(positions.join(QLatin1Char(' ')));
}

QString LeverPositions(const TCardSettings &settings)
{
    const std::optional<int> address = settings.BaseAddress();
    if (!address)
        return {};
    const int lowest = LowestSwitchBit(SWITCH_COUNT);
    QStringList levers;
    for (int lever = 1; lever <= SWITCH_COUNT; ++lever)
        levers << QStringLiteral("%1 %2").arg(lever).arg(OnOff(*address, lowest + lever - 1));
    return QStringLiteral("SW1 levers: %1 (lever 1 is A%2, lever %3 is A%4)")
        .arg(levers.join(QStringLiteral(", ")))
        .arg(lowest)
        .arg(SWITCH_COUNT)
        .arg(SWITCH_TOP_BIT);
}

QString IrqCap(const TCardSettings &settings)
{
    const std::optional<int> level = settings.IrqLevel();
    if (!level)
        return {};
    // A negative level means no interrupt, so neither block gets a cap.
    if (*level < 0)
        return QStringLiteral("No cap on either IRQ block (2-7 or 10-15)");
    return QStringLiteral("Cap on the pin pair labelled %1 of the IRQ %2 block; none on the "
                          "IRQ %3 block")
        .arg(*level)
        .arg(*level < 10 ? QStringLiteral("2-7") : QStringLiteral("10-15"))
        .arg(*level < 10 ? QStringLiteral("10-15") : QStringLiteral("2-7"));
}

QString RelayCap(const TCardSettings &settings)
{
    if (!settings.RelayMode())
        return {};
    const QString pins = Jp3Pins(RelayCapOf(settings));
    // An empty pin list means the jumper is left open.
    return pins.isEmpty()
               ? QStringLiteral("JP3: no cap on any of its pins")
               : QStringLiteral("JP3: cap on pins %1 (pin 1 is at the marked corner)").arg(pins);
}

QString SettingsSummary(const TCardSettings &settings, const QString &cardName)
{
    // One line, so the words stay short: lever numbers with their positions in order,
    // the labelled pin pair of the interrupt, JP3's capped pins.
    QString base = BaseAddressValue(settings);
    if (settings.BaseAddress())
        base += QStringLiteral(" (SW1 levers 1-%1: %2)")
                    .arg(SWITCH_COUNT)
                    .arg(SwitchPositions(*settings.BaseAddress()).section(QStringLiteral(": "), 1));
    QString irq = IrqValue(settings);
    // Only text not already starting with IRQ gets the prefix, so "not set" becomes "IRQ not set".
    if (!irq.startsWith(QStringLiteral("IRQ")))
        irq.prepend(QStringLiteral("IRQ "));
    if (const std::optional<int> level = settings.IrqLevel())
        irq += *level < 0 ? QStringLiteral(" (no cap)")
                          : QStringLiteral(" (cap on pins labelled %1)").arg(*level);
    QString relay = RelayValue(settings);
    if (settings.RelayMode()) {
        const QString pins = Jp3Pins(RelayCapOf(settings));
        relay += pins.isEmpty() ? QStringLiteral(" (JP3 no cap)")
                                : QStringLiteral(" (JP3 cap on pins %1)").arg(pins);
    }
    // The multi-argument arg() fills %1 to %4 in one pass, so a % inside cardName is not
    // substituted again.
    return QStringLiteral("%1: base address %2, %3, relay %4").arg(cardName, base, irq, relay);
}
