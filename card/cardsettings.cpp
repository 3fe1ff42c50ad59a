/*
 * Each setter stores and emits Changed only when the value differs, so its first call always
 * enters the group, because an empty optional equals no value.
 */
#include "cardsettings.h"

TCardSettings::TCardSettings(QObject *parent) : QObject(parent) {}

void TCardSettings::SetBaseAddress(int address)
{
    if (FBaseAddress == address)
        return;
    FBaseAddress = address;
    emit Changed();
}

void TCardSettings::SetIrqLevel(int level)
{
    // Any negative level is stored as -1, so setting -3 when the level is already -1 emits
    // nothing.
    if (level < 0)
        level = -1;
    if (FIrqLevel == level)
        return;
    FIrqLevel = level;
    emit Changed();
}

void TCardSettings::SetRelayMode(CardFacts::TRelayMode mode)
{
    if (FRelayMode == mode)
        return;
    FRelayMode = mode;
    emit Changed();
}
