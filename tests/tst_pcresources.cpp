// What the popups say about the card's ports and interrupt: the standard PC/AT
// assignments, what this computer's /proc/ioports and /proc/interrupts texts report,
// and the line made from both.

#include "pcresources.h"

#include <QTest>

namespace {

// A sample of /proc/ioports as root reads it: bus windows holding devices, a device
// holding its driver's part.
const char *IOPORTS = "0000-0cf7 : PCI Bus 0000:00\n"
                      "  0000-001f : dma1\n"
                      "  0020-0021 : pic1\n"
                      "  0060-0060 : keyboard\n"
                      "  0064-0064 : keyboard\n"
                      "  0170-0177 : 0000:00:01.1\n"
                      "    0170-0177 : ata_piix\n"
                      "  02f8-02fb : first half\n"
                      "  02fc-02ff : second half\n"
                      "  03c0-03df : vga+\n"
                      "  03f8-03ff : serial\n"
                      "0cf8-0cff : PCI conf1\n"
                      "0d00-ffff : PCI Bus 0000:00\n";

// The same file as an unprivileged reader sees it.
const char *IOPORTS_HIDDEN = "0000-0000 : PCI Bus 0000:00\n"
                             "  0000-0000 : dma1\n"
                             "  0000-0000 : serial\n";

const char *INTERRUPTS = "           CPU0       CPU1       \n"
                         "  0:         22          0   IO-APIC   2-edge      timer\n"
                         "  1:          0          9   IO-APIC   1-edge      i8042\n"
                         "  4:          0        310   IO-APIC   4-edge      ttyS0\n"
                         "  7:          0          0   IO-APIC   7-fasteoi\n"
                         " 11:         12          0   IO-APIC  11-fasteoi   ehci_hcd:usb1, "
                         "uhci_hcd:usb2\n"
                         " 12:        156          0   IO-APIC  12-edge      i8042\n"
                         "NMI:          0          0   Non-maskable interrupts\n"
                         "LOC:      12345      23456   Local timer interrupts\n"
                         "ERR:          0\n";

using Uses = QStringList; // "FIRST-LAST user" or "IRQ user", for readable rows

// Formats each port use as uppercase hex without leading zeros. For example, First 0x3F8, Last
// 0x3FF and User "serial" become "3F8-3FF serial", so parse results compare as readable strings.
Uses PortUses(const std::vector<TPortUse> &uses)
{
    Uses out;
    for (const TPortUse &use : uses)
        out << QStringLiteral("%1-%2 %3")
                   .arg(QString::number(use.First, 16).toUpper(),
                        QString::number(use.Last, 16).toUpper(), use.User);
    return out;
}

// Formats each use as the decimal level followed by the user, such as "4 ttyS0".
Uses IrqUses(const std::vector<TIrqUse> &uses)
{
    Uses out;
    for (const TIrqUse &use : uses)
        out << QStringLiteral("%1 %2").arg(use.Irq).arg(use.User);
    return out;
}

// Parses both sample texts, read as Latin-1, into one set of computer resources.
TComputerResources Computer(const char *ioports, const char *interrupts)
{
    return {ParseIoPorts(QString::fromLatin1(ioports)),
            ParseInterrupts(QString::fromLatin1(interrupts))};
}

} // namespace

class TestPcResources : public QObject
{
    Q_OBJECT

private slots:
    void wellKnownTablesAreOrderedAndCoverEveryLevel();
    void ioPortsTextGivesItsDevices_data();
    void ioPortsTextGivesItsDevices();
    void interruptsTextGivesItsDevices_data();
    void interruptsTextGivesItsDevices();
    void portHintNamesWhatOverlapsTheCardsEightPorts_data();
    void portHintNamesWhatOverlapsTheCardsEightPorts();
    void irqHintNamesWhatUsesTheLevel_data();
    void irqHintNamesWhatUsesTheLevel();
};

// The port table must be strictly ascending and non-overlapping, since each First exceeds the
// previous Last, and every range must be non-empty. Starting previousLast at -1 lets a range at
// port 0 pass. The IRQ table must list levels 0 through 15 once each, in order.
void TestPcResources::wellKnownTablesAreOrderedAndCoverEveryLevel()
{
    int previousLast = -1;
    for (const TWellKnownPorts &known : WellKnownPorts()) {
        QVERIFY2(known.First > previousLast, qPrintable(QString::number(known.First, 16)));
        QVERIFY(known.Last >= known.First);
        previousLast = known.Last;
    }
    QList<int> levels;
    for (const TWellKnownIrq &known : WellKnownIrqs())
        levels << known.Irq;
    QList<int> expected;
    for (int irq = 0; irq < 16; ++irq)
        expected << irq;
    QCOMPARE(levels, expected);
}

void TestPcResources::ioPortsTextGivesItsDevices_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Uses>("expected");

    // Only entries that hold nothing are kept, in file order. Bus windows vanish, the 0170-0177
    // device is named by its driver ata_piix, and a childless top-level entry such as "PCI conf1"
    // stays.
    QTest::newRow("nested: only what holds nothing, no bus window")
        << IOPORTS
        << Uses{"0-1F dma1",        "20-21 pic1",         "60-60 keyboard",      "64-64 keyboard",
                "170-177 ata_piix", "2F8-2FB first half", "2FC-2FF second half", "3C0-3DF vga+",
                "3F8-3FF serial",   "CF8-CFF PCI conf1"};
    // When every range reads 0000-0000, no port use is reported.
    QTest::newRow("unprivileged reader: all zero, nothing known") << IOPORTS_HIDDEN << Uses{};
    QTest::newRow("missing file: empty text") << "" << Uses{};
    // The parser accepts a missing space around the colon, spaces around the dash, tabs, upper-
    // and lower-case hex and CRLF endings. It also trims spaces around the name.
    QTest::newRow("odd spacing, tabs, upper case, CRLF")
        << "03F8-03FF:serial\r\n\t0060 - 0060 :  keyboard  \n   0378-037a   :parport0"
        << Uses{"3F8-3FF serial", "60-60 keyboard", "378-37A parport0"};
    // Every rejected line breaks one rule: no colon, a last port below the first, non-hex digits,
    // a value past FFFF, no name, or an empty range. Only the gameport line survives.
    QTest::newRow("garbage lines skipped")
        << "hello\n0010-0008 : backwards\nzz10-0020 : not hex\n0000-10000 : past 16 bits\n"
           "0200-0207\n0200-0207 :\n- : none\n0200-0207 : gameport\n"
        << Uses{"200-207 gameport"};
}

void TestPcResources::ioPortsTextGivesItsDevices()
{
    QFETCH(QString, text);
    QFETCH(Uses, expected);
    QCOMPARE(PortUses(ParseIoPorts(text)), expected);
}

void TestPcResources::interruptsTextGivesItsDevices_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Uses>("expected");

    QTest::newRow("two processors: no device on 7, no NMI or LOC")
        << INTERRUPTS
        << Uses{"0 timer", "1 i8042", "4 ttyS0", "11 ehci_hcd:usb1, uhci_hcd:usb2", "12 i8042"};
    QTest::newRow("old XT-PIC without trigger column")
        << "           CPU0\n  0:    8728810          XT-PIC  timer\n"
           "  2:          0          XT-PIC  cascade\n  5:          0          XT-PIC\n"
        << Uses{"0 timer", "2 cascade"};
    QTest::newRow("old trigger joined to the chip")
        << "  3:   310   IO-APIC-edge  serial\n 14:  5   IO-APIC-edge      ide0\n"
           " 15:  0   IO-APIC-edge\n"
        << Uses{"3 serial", "14 ide0"};
    QTest::newRow("single spaces and tabs")
        << "4: 310 IO-APIC 4-edge ttyS0\n6:\t1\tIO-APIC\t6-edge\tfloppy\n"
        << Uses{"4 ttyS0", "6 floppy"};
    QTest::newRow("lines numbered apart from their I/O APIC pin")
        << "           CPU0\n  2:      0   IO-APIC   2-edge      timer\n"
           " 24:     12   IO-APIC   1-edge      i8042\n"
           " 26:    310   IO-APIC   4-edge      ttyS0\n"
           " 27:      0   IR-IO-APIC  12-edge   i8042\n"
           " 40:      9   IO-APIC  19-fasteoi   ehci_hcd:usb1\n"
           " 41:      0   PCI-MSI 327680-edge   xhci_hcd\n"
        << Uses{"0 timer", "1 i8042", "4 ttyS0", "12 i8042", "19 ehci_hcd:usb1", "41 xhci_hcd"};
    QTest::newRow("8259 lines with a pin column")
        << "  9:   3   XT-PIC   5-edge   snd\n  2:   0   XT-PIC   2-edge   cascade\n"
        << Uses{"5 snd", "2 cascade"};
    // A GIC row is reported by its line number, 11; the hardware number 27 and the word "Level"
    // are not taken as a level.
    QTest::newRow("GIC with a separate hardware number")
        << " 11:  1234  GICv3  27 Level     arch_timer\n"
        << Uses{"11 arch_timer"};
    QTest::newRow("missing file: empty text") << "" << Uses{};
    // Lines with no number, a number too large, or no device are skipped, leaving only "5 snd".
    QTest::newRow("garbage lines skipped")
        << "garbage\n:\n x: 1 2 3\n99999999999: 1 IO-APIC 1-edge huge\n 5:\n"
           " 5: 0 IO-APIC 5-edge snd\n"
        << Uses{"5 snd"};
}

void TestPcResources::interruptsTextGivesItsDevices()
{
    QFETCH(QString, text);
    QFETCH(Uses, expected);
    QCOMPARE(IrqUses(ParseInterrupts(text)), expected);
}

void TestPcResources::portHintNamesWhatOverlapsTheCardsEightPorts_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("ioports");
    QTest::addColumn<QString>("hint");

    // clang-format off
    QTest::newRow("3F8: COM1") << 0x3F8 << "" << "3F8-3FF: COM1 on most PCs";
    // Ports 3F0-3F7 stop just short of COM1 at 3F8, so only the floppy entry overlaps.
    QTest::newRow("3F0: floppy controller, not COM1")
        << 0x3F0 << "" << "3F0-3F7: floppy on most PCs";
    QTest::newRow("3E8: COM3") << 0x3E8 << "" << "3E8-3EF: COM3 on most PCs";
    QTest::newRow("378: LPT1") << 0x378 << "" << "378-37F: LPT1 on most PCs";
    // These rows sit on both edges of LPT1's 378-37F range: 370-377 and 380-387 do not touch it,
    // so both are free.
    QTest::newRow("370: just below LPT1, free")
        << 0x370 << "" << "370-377: free on most PCs";
    QTest::newRow("380: just after LPT1, free")
        << 0x380 << "" << "380-387: free on most PCs";
    QTest::newRow("2A0: free") << 0x2A0 << "" << "2A0-2A7: free on most PCs";
    QTest::newRow("2F8: COM2") << 0x2F8 << "" << "2F8-2FF: COM2 on most PCs";
    QTest::newRow("2E8: COM4") << 0x2E8 << "" << "2E8-2EF: COM4 on most PCs";
    QTest::newRow("278: LPT2") << 0x278 << "" << "278-27F: LPT2 on most PCs";
    // A base inside a wider range, such as 228 in the sound-card range or 318 in the network
    // range, takes that range's wording. Base 320 falls past the network range.
    QTest::newRow("228: inside the sound card range") << 0x228 << "" << "228-22F: often a sound card";
    QTest::newRow("318: inside the network range") << 0x318 << "" << "318-31F: often a network card";
    QTest::newRow("320: past the network range")
        << 0x320 << "" << "320-327: free on most PCs";
    QTest::newRow("200: game port") << 0x200 << "" << "200-207: game port, most PCs";
    QTest::newRow("1F0: primary disk") << 0x1F0 << "" << "1F0-1F7: 1st disk, most PCs";
    QTest::newRow("170: secondary disk") << 0x170 << "" << "170-177: 2nd disk, most PCs";
    QTest::newRow("3D8: video") << 0x3D8 << "" << "3D8-3DF: video on every PC";
    // Bases below 0x100 are reported as the system board; for example, F8 gives F8-FF.
    QTest::newRow("0: below 100") << 0 << "" << "0-7: system board, below 100";
    QTest::newRow("F8: below 100") << 0xF8 << "" << "F8-FF: system board, below 100";
    QTest::newRow("100: free") << 0x100 << "" << "100-107: free on most PCs";
    // With a computer's ports, overlapping devices replace the standard table. 2F8-2FF overlaps
    // two entries, which are joined with ", ", while 60-67 overlaps two keyboard entries, so the
    // name appears once.
    QTest::newRow("3F8 on this computer: serial")
        << 0x3F8 << IOPORTS << "3F8-3FF: used here by serial";
    QTest::newRow("2F8 on this computer: two devices")
        << 0x2F8 << IOPORTS << "2F8-2FF: used here by first half, second half";
    QTest::newRow("60 on this computer: one device named once")
        << 0x60 << IOPORTS << "60-67: used here by keyboard";
    // When nothing in the file overlaps, or the file is hidden, the hint falls back to the
    // standard table.
    QTest::newRow("3F0 free on this computer: the standard table")
        << 0x3F0 << IOPORTS << "3F0-3F7: floppy on most PCs";
    QTest::newRow("unprivileged reader: the standard table")
        << 0x3F8 << IOPORTS_HIDDEN << "3F8-3FF: COM1 on most PCs";
    // clang-format on
}

void TestPcResources::portHintNamesWhatOverlapsTheCardsEightPorts()
{
    QFETCH(int, base);
    QFETCH(QString, ioports);
    QFETCH(QString, hint);
    // Only the ports text is parsed here; the interrupts list is left empty.
    const TComputerResources computer{ParseIoPorts(ioports), {}};
    QCOMPARE(PortHint(base, computer), hint);
}

void TestPcResources::irqHintNamesWhatUsesTheLevel_data()
{
    QTest::addColumn<int>("irq");
    QTest::addColumn<bool>("fromComputer");
    QTest::addColumn<QString>("hint");

    // clang-format off
    QTest::newRow("None") << -1 << false << "";
    QTest::newRow("IRQ2") << 2 << false << "IRQ2: cascaded to IRQ9 on AT machines";
    QTest::newRow("IRQ3") << 3 << false << "IRQ3: used by COM2 and COM4 on most PCs";
    QTest::newRow("IRQ4") << 4 << false << "IRQ4: used by COM1 and COM3 on most PCs";
    QTest::newRow("IRQ5") << 5 << false << "IRQ5: used by LPT2 or a sound card on most PCs";
    QTest::newRow("IRQ6") << 6 << false << "IRQ6: used by the floppy-disk controller on most PCs";
    QTest::newRow("IRQ7") << 7 << false << "IRQ7: LPT1 on most PCs";
    QTest::newRow("IRQ10") << 10 << false << "IRQ10: usually free";
    QTest::newRow("IRQ11") << 11 << false << "IRQ11: usually free";
    QTest::newRow("IRQ12") << 12 << false << "IRQ12: used by the PS/2 mouse on most PCs";
    QTest::newRow("IRQ14") << 14 << false << "IRQ14: used by the 1st disk controller on most PCs";
    QTest::newRow("IRQ15") << 15 << false << "IRQ15: used by the 2nd disk controller on most PCs";
    // Level 16 lies outside the ISA levels 0 to 15 and gets its own wording.
    QTest::newRow("IRQ16") << 16 << false << "IRQ16: not a level of the ISA bus";
    QTest::newRow("None on this computer") << -1 << true << "";
    QTest::newRow("IRQ4 on this computer") << 4 << true << "IRQ4: used here by ttyS0";
    QTest::newRow("IRQ11 shared on this computer")
        << 11 << true << "IRQ11: used here by ehci_hcd:usb1, uhci_hcd:usb2";
    // Level 7 appears in the sample without a device, so the standard-table hint is used. Level 10
    // is absent from the sample and reads as usually free.
    QTest::newRow("IRQ7 listed without device: the standard table")
        << 7 << true << "IRQ7: LPT1 on most PCs";
    QTest::newRow("IRQ10 not listed: usually free") << 10 << true << "IRQ10: usually free";
    // clang-format on
}

void TestPcResources::irqHintNamesWhatUsesTheLevel()
{
    QFETCH(int, irq);
    QFETCH(bool, fromComputer);
    QFETCH(QString, hint);
    // Computer rows parse only the INTERRUPTS sample with empty ports. The others use
    // default-constructed, empty resources.
    const TComputerResources computer =
        fromComputer ? Computer("", INTERRUPTS) : TComputerResources{};
    QCOMPARE(IrqHint(irq, computer), hint);
}

QTEST_APPLESS_MAIN(TestPcResources)
#include "tst_pcresources.moc"
