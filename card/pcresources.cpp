#include "pcresources.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The kernel lists a device with several parts as a range holding the parts'
// ranges, each line indented further than the one holding it.
const QRegularExpression IOPORTS_LINE(
    QStringLiteral("^(\\s*)([0-9A-Fa-f]+)\\s*-\\s*([0-9A-Fa-f]+)\\s*:\\s*(\\S.*?)\\s*$"));
// Address windows of a bus: what lies inside belongs to the devices listed there.
const QString BUS_WINDOW = QStringLiteral("PCI Bus");

// "  4:   0   310   IO-APIC   4-edge   ttyS0": the interrupt number before the colon.
const QRegularExpression INTERRUPTS_LINE(QStringLiteral("^\\s*(\\d+)\\s*:(.*)$"));
// The trigger column ("4-edge", "IO-APIC-level", "fasteoi"); device names follow it.
const QRegularExpression TRIGGER(QStringLiteral("(edge|level|fasteoi|eoi)$"),
                                 QRegularExpression::CaseInsensitiveOption);
// The interrupt controllers of the PC/AT line, as the kernel names them, with the pin
// the line arrives on ("IO-APIC   4-edge"): the pin is the ISA level, whatever number
// the kernel gave the line (virtual machines and newer kernels number them apart).
// "IR-IO-APIC" is an I/O APIC behind interrupt remapping; older kernels write the
// trigger into the chip's name ("IO-APIC-edge") and show no pin.
const QRegularExpression CHIP_PIN(
    QStringLiteral("^((?:IR-)?IO-APIC|XT-PIC)\\S*\\s+(\\d+)-(?:edge|level|fasteoi|eoi)\\b"),
    QRegularExpression::CaseInsensitiveOption);
// PCs wire the timer's IRQ0 to pin 2 of the I/O APIC, where the 8259's cascade
// would be (the interrupt source override every PC firmware declares): that pin
// carries level 0, never the cascade's IRQ2.
constexpr int APIC_TIMER_PIN = 2;
const QRegularExpression BLANKS(QStringLiteral("\\s+"));
const QRegularExpression WIDE_BLANKS(QStringLiteral("(\\s{2,}|\\t)"));

QString Hex(int value)
{
    return QString::number(value, 16).toUpper();
}

// Names once each, in the order first met, joined for one line of text.
QString JoinUnique(const QStringList &names, const QString &separator)
{
    QStringList unique;
    for (const QString &name : names) {
        if (!unique.contains(name))
            unique << name;
    }
    return unique.join(separator);
}

// What follows the per-processor counts of one /proc/interrupts line: the chip, its
// pin and trigger, and the devices.
QString ChipColumns(const QString &rest)
{
    // Skip the per-processor counts: the leading tokens that are plain numbers.
    qsizetype pos = 0;
    while (pos < rest.size()) {
        while (pos < rest.size() && rest[pos].isSpace())
            ++pos;
        qsizetype end = pos;
        while (end < rest.size() && !rest[end].isSpace())
            ++end;
        bool number = end > pos;
        for (qsizetype i = pos; i < end; ++i)
            number = number && rest[i].isDigit();
        if (!number)
            break;
        pos = end;
    }
    return rest.mid(pos).trimmed();
}

// The device list in the columns after the counts, or empty.
QString InterruptUsers(const QString &columns)
{
    if (columns.isEmpty())
        return {};

    // With a trigger column the devices are everything after it.
    qsizetype scan = 0;
    for (const QString &token : columns.split(BLANKS, Qt::SkipEmptyParts)) {
        scan = columns.indexOf(token, scan) + token.size();
        if (TRIGGER.match(token).hasMatch())
            return columns.mid(scan).trimmed();
    }
    // Without one ("XT-PIC   cascade") columns are set apart by wide blanks and the
    // devices are the last of at least two.
    const QStringList fields = columns.split(WIDE_BLANKS, Qt::SkipEmptyParts);
    return fields.size() >= 2 ? fields.last().trimmed() : QString();
}

} // namespace

const std::vector<TWellKnownPorts> &WellKnownPorts()
{
    // One assignment a line.
    // clang-format off
    static const std::vector<TWellKnownPorts> table = {
        {0x000, 0x0FF, "system board, below 100"},
        {0x170, 0x177, "2nd disk, most PCs"},
        {0x1F0, 0x1F7, "1st disk, most PCs"},
        {0x200, 0x207, "game port, most PCs"},
        {0x220, 0x22F, "often a sound card"},
        {0x278, 0x27F, "LPT2 on most PCs"},
        {0x2E8, 0x2EF, "COM4 on most PCs"},
        {0x2F8, 0x2FF, "COM2 on most PCs"},
        {0x300, 0x31F, "often a network card"},
        {0x330, 0x331, "often a MIDI port"},
        {0x378, 0x37F, "LPT1 on most PCs"},
        {0x388, 0x38B, "often FM sound"},
        {0x3B0, 0x3DF, "video on every PC"},
        {0x3E8, 0x3EF, "COM3 on most PCs"},
        {0x3F0, 0x3F7, "floppy on most PCs"},
        {0x3F8, 0x3FF, "COM1 on most PCs"},
    };
    // clang-format on
    return table;
}

const std::vector<TWellKnownIrq> &WellKnownIrqs()
{
    static const std::vector<TWellKnownIrq> table = {
        {0, "used by the system timer on every PC"},
        {1, "used by the keyboard on every PC"},
        {2, "cascaded to IRQ9 on AT machines"},
        {3, "used by COM2 and COM4 on most PCs"},
        {4, "used by COM1 and COM3 on most PCs"},
        {5, "used by LPT2 or a sound card on most PCs"},
        {6, "used by the floppy-disk controller on most PCs"},
        {7, "LPT1 on most PCs"},
        {8, "used by the real-time clock on every PC"},
        {9, "takes the place of IRQ2 on AT machines"},
        {10, "usually free"},
        {11, "usually free"},
        {12, "used by the PS/2 mouse on most PCs"},
        {13, "used by the maths coprocessor on every PC"},
        {14, "used by the 1st disk controller on most PCs"},
        {15, "used by the 2nd disk controller on most PCs"},
    };
    return table;
}

std::vector<TPortUse> ParseIoPorts(QStringView text)
{
    struct Line
    {
        qsizetype Indent;
        TPortUse Use;
    };
    std::vector<Line> lines;
    for (QStringView line : text.split(u'\n')) {
        const QRegularExpressionMatch m = IOPORTS_LINE.match(line.toString());
        if (!m.hasMatch())
            continue;
        bool okFirst = false, okLast = false;
        const uint first = m.captured(2).toUInt(&okFirst, 16);
        const uint last = m.captured(3).toUInt(&okLast, 16);
        if (!okFirst || !okLast || first > last || last > 0xFFFFu)
            continue;
        lines.push_back({m.capturedLength(1), {int(first), int(last), m.captured(4)}});
    }

    std::vector<TPortUse> uses;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TPortUse &use = lines[i].Use;
        // A part is indented further and lies inside what holds it.
        const bool holdsOthers = i + 1 < lines.size() && lines[i + 1].Indent > lines[i].Indent &&
                                 lines[i + 1].Use.First >= use.First &&
                                 lines[i + 1].Use.Last <= use.Last;
        // Unprivileged readers see every range as 0000-0000: no information.
        const bool hidden = use.First == 0 && use.Last == 0;
        if (!holdsOthers && !hidden && !use.User.startsWith(BUS_WINDOW))
            uses.push_back(use);
    }
    return uses;
}

std::vector<TIrqUse> ParseInterrupts(QStringView text)
{
    std::vector<TIrqUse> uses;
    for (QStringView line : text.split(u'\n')) {
        const QRegularExpressionMatch m = INTERRUPTS_LINE.match(line.toString());
        if (!m.hasMatch())
            continue;
        bool ok = false;
        int irq = m.captured(1).toInt(&ok);
        if (!ok)
            continue;
        const QString columns = ChipColumns(m.captured(2));
        if (const QRegularExpressionMatch chip = CHIP_PIN.match(columns); chip.hasMatch()) {
            bool pinOk = false;
            const int pin = chip.captured(2).toInt(&pinOk);
            const bool apic =
                chip.captured(1).endsWith(QStringLiteral("APIC"), Qt::CaseInsensitive);
            if (pinOk)
                irq = apic && pin == APIC_TIMER_PIN ? 0 : pin;
        }
        const QString users = InterruptUsers(columns);
        if (!users.isEmpty())
            uses.push_back({irq, users});
    }
    return uses;
}

QString PortHint(int base, const TComputerResources &computer)
{
    const int first = base;
    const int last = base + CARD_PORTS - 1;
    const QString range = Hex(first) + u'-' + Hex(last);

    QStringList here;
    for (const TPortUse &use : computer.Ports) {
        if (use.First <= last && first <= use.Last)
            here << use.User;
    }
    if (!here.isEmpty())
        return range + QStringLiteral(": used here by ") + JoinUnique(here, QStringLiteral(", "));

    QStringList usual;
    for (const TWellKnownPorts &known : WellKnownPorts()) {
        if (known.First <= last && first <= known.Last)
            usual << QString::fromLatin1(known.Says);
    }
    if (!usual.isEmpty())
        return range + QStringLiteral(": ") + usual.join(QStringLiteral("; "));
    return range + QStringLiteral(": free on most PCs");
}

QString IrqHint(int irq, const TComputerResources &computer)
{
    if (irq < 0)
        return {};
    const QString level = QStringLiteral("IRQ%1: ").arg(irq);

    QStringList here;
    for (const TIrqUse &use : computer.Irqs) {
        if (use.Irq == irq)
            here << use.User;
    }
    if (!here.isEmpty())
        return level + QStringLiteral("used here by ") + JoinUnique(here, QStringLiteral(", "));

    for (const TWellKnownIrq &known : WellKnownIrqs()) {
        if (known.Irq == irq)
            return level + QString::fromLatin1(known.Says);
    }
    return level + QStringLiteral("not a level of the ISA bus");
}
