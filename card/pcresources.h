#pragma once
// What usually sits at an I/O address or an interrupt level of a PC/AT, and what
// this computer says it uses: the table of well-known assignments, the parsing of
// the texts of /proc/ioports and /proc/interrupts, and the one-line hints built
// from both. No widgets and no files: callers hand in the texts they read.

#include <QString>
#include <QStringView>

#include <vector>

// A range of I/O ports, both ends included, and who uses it.
struct TPortUse
{
    int First = 0;
    int Last = 0;
    QString User;
    bool operator==(const TPortUse &) const = default;
};

// An interrupt level and who uses it.
struct TIrqUse
{
    int Irq = 0;
    QString User;
    bool operator==(const TIrqUse &) const = default;
};

// A well-known assignment with the words the hint uses for it ("used by COM1 on
// most PCs").
struct TWellKnownPorts
{
    int First = 0;
    int Last = 0;
    const char *Says = "";
};
struct TWellKnownIrq
{
    int Irq = 0;
    const char *Says = "";
};

// The standard PC/AT assignments, lowest first.
const std::vector<TWellKnownPorts> &WellKnownPorts();
const std::vector<TWellKnownIrq> &WellKnownIrqs();

// The device ranges of a /proc/ioports text. Ranges that only hold others (bus
// windows and devices with nested parts) are left out in favour of what they hold,
// and so are the all-zero ranges the kernel shows to unprivileged readers. Lines
// that are not "first-last : name" are skipped.
std::vector<TPortUse> ParseIoPorts(QStringView text);

// The numbered interrupts of a /proc/interrupts text that name a device, with the
// device names as listed ("i8042", "ehci_hcd:usb1, uhci_hcd:usb2"). The level is the
// pin an I/O APIC or 8259 line names ("26: ... IO-APIC 4-edge ttyS0" is level 4; the
// timer on the I/O APIC's pin 2 is level 0), else the line's number. Lines without a
// device, unnumbered lines (NMI, LOC ...) and garbage are skipped.
std::vector<TIrqUse> ParseInterrupts(QStringView text);

// What this computer reports in use; empty when its files could not be read.
struct TComputerResources
{
    std::vector<TPortUse> Ports;
    std::vector<TIrqUse> Irqs;
};

// The card's I/O range, `base` and the seven ports after it.
constexpr int CARD_PORTS = 8;

// One line about the card's ports at `base`, short enough for the popup's status
// bar: what this computer reports there first ("3F8-3FF: used here by serial"), else
// the standard assignments ("3F8-3FF: COM1 on most PCs"), else that they
// are free on most PCs.
QString PortHint(int base, const TComputerResources &computer);

// One line about interrupt level `irq`, from this computer's list first ("IRQ4: used
// here by ttyS0"), else the standard assignments ("IRQ7: used by LPT1 on most PCs");
// empty for a negative level (no interrupt).
QString IrqHint(int irq, const TComputerResources &computer);
