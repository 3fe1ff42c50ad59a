#pragma once
// The card's settings: its base address, interrupt level and relay mode. Each
// option group is "not entered yet" until its panel has first been shown in its
// popup; the setter of a group enters it. Every view of the settings (the sheet,
// the summary, the command line, the hints, what a screen reader is told) reads
// them here; the main window keeps them in step with what its panels show.

#include "cardfacts.h"

#include <QObject>

#include <optional>

class TCardSettings : public QObject
{
    Q_OBJECT

public:
    explicit TCardSettings(QObject *parent = nullptr);

    // The address the switch is set to; nothing before the group was entered.
    std::optional<int> BaseAddress() const { return FBaseAddress; }
    void SetBaseAddress(int address);
    // The interrupt level, -1 for none; nothing before the group was entered.
    std::optional<int> IrqLevel() const { return FIrqLevel; }
    void SetIrqLevel(int level);
    // The relay mode; nothing before the group was entered.
    std::optional<CardFacts::TRelayMode> RelayMode() const { return FRelayMode; }
    void SetRelayMode(CardFacts::TRelayMode mode);

signals:
    // Emitted after a setter has changed a value or entered a group.
    void Changed();

private:
    std::optional<int> FBaseAddress;
    std::optional<int> FIrqLevel;
    std::optional<CardFacts::TRelayMode> FRelayMode;
};
