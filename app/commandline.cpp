/*
 * Turns the program's arguments into a TCommandLine before any window system is touched.
 * QCommandLineParser splits the arguments, and the helpers here check each value against the
 * card's ranges and lists. Every problem ends in a caError result built by Refused, with one line
 * that names the option and what it accepts. Once parsing succeeds, help wins over version, and
 * both win over the settings. The settings only count alongside --summary or --sheet.
 */
#include "commandline.h"

#include "cardfacts.h"

#include <QCommandLineParser>

#include <array>

using namespace CardFacts;

namespace {

// The relay modes' names on the command line, by item of the relay list.
const std::array<QLatin1String, RELAY_MODE_COUNT> RELAY_MODES = {
    QLatin1String("watchdog"), QLatin1String("energized"), QLatin1String("de-energized")};

// Message tails: a refusal ends with one of these, so the single error line tells the user what to
// type instead.
const QString ADDRESS_VALUES =
    QStringLiteral("the accepted values are 100 to 3F8 (hexadecimal) in steps of 8, such as "
                   "200, 2F8 or 3E0");
const QString IRQ_VALUES =
    QStringLiteral("the accepted values are none, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14 and 15");
const QString RELAY_VALUES =
    QStringLiteral("the accepted values are watchdog, energized and de-energized");
const QString SHEET_VALUES = QStringLiteral("the value is the name of the PDF file to write");
const QString OPTION_NAMES =
    QStringLiteral("the options are --help, --version, --summary, --sheet FILE, --address HEX, "
                   "--irq LEVEL and --relay MODE");

// The address as the switch shows it, or -1.
int ParseAddress(const QString &text)
{
    // Empty or over-long text is refused outright; the loop then demands that every character be a
    // hexadecimal digit, so signs, blanks and prefixes never reach toInt.
    if (text.isEmpty() || text.size() > 8)
        return -1;
    for (QChar c : text) {
        const char digit = c.toLatin1();
        if (!(digit >= '0' && digit <= '9') && !(digit >= 'a' && digit <= 'f') &&
            !(digit >= 'A' && digit <= 'F'))
            return -1;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    // The number must lie within LOWEST_BASE to HIGHEST_BASE and be a multiple of BASE_STEP; the
    // result is the number the hexadecimal text reads as, e.g. "2F8" gives 760.
    if (!ok || value < LOWEST_BASE || value > HIGHEST_BASE || value % BASE_STEP != 0)
        return -1;
    return value;
}

// The item of the interrupt list the level names, or -1.
int ParseIrq(const QString &text)
{
    // "none" in any letter case is item 0 of the interrupt list.
    if (text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return 0;
    // Item 0 of IRQ_LEVELS is the "none" slot, so only items from 1 are compared, as plain decimal
    // text: "3" matches, "03" or "IRQ3" do not.
    for (size_t item = 1; item < IRQ_LEVELS.size(); ++item) {
        if (text == QString::number(IRQ_LEVELS[item]))
            return int(item);
    }
    return -1;
}

// The item of the relay list the mode names, or -1.
int ParseRelay(const QString &text)
{
    // Case-insensitive, so "Watchdog" and "watchdog" both give item 0; the index into RELAY_MODES
    // is the relay list item.
    for (size_t item = 0; item < RELAY_MODES.size(); ++item) {
        if (text.compare(RELAY_MODES[item], Qt::CaseInsensitive) == 0)
            return int(item);
    }
    return -1;
}

// Only Action and Error are set; main prints Error and exits with EXIT_USAGE without reading the
// other fields.
TCommandLine Refused(const QString &error)
{
    TCommandLine result;
    result.Action = caError;
    result.Error = error;
    return result;
}

} // namespace

QString ProgramVersion()
{
    return QStringLiteral(GRD_VERSION);
}

QString HelpText()
{
    // %1 becomes ProgramName.
    return QStringLiteral(
               "Usage: %1 [OPTION]...\n"
               "Shows the GRD-KTX relay watchdog card and how to set its address switch and\n"
               "jumpers. Without options it opens its window, which needs a display;\n"
               "--summary and --sheet give the card's settings without a window.\n"
               "\n"
               "Options:\n"
               "  -h, --help           print this help and exit\n"
               "  -v, --version        print the version and exit\n"
               "      --summary        print the settings on one line, as Edit > Copy Settings\n"
               "                       copies them\n"
               "      --sheet FILE     write the setup sheet to FILE as a one-page PDF, as File >\n"
               "                       Save Setup Sheet does\n"
               "      --address HEX    base address for --summary and --sheet: 100 to 3F8\n"
               "                       (hexadecimal) in steps of 8; 200 when not given\n"
               "      --irq LEVEL      interrupt level for --summary and --sheet: none, 2, 3, 4,\n"
               "                       5, 6, 7, 10, 11, 12, 14 or 15; none when not given\n"
               "      --relay MODE     relay mode for --summary and --sheet: watchdog,\n"
               "                       energized or de-energized; watchdog when not given\n")
        .arg(ProgramName);
}

TCommandLine ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption summary(QStringLiteral("summary"));
    const QCommandLineOption sheet(QStringLiteral("sheet"), {}, QStringLiteral("FILE"));
    const QCommandLineOption address(QStringLiteral("address"), {}, QStringLiteral("HEX"));
    const QCommandLineOption irq(QStringLiteral("irq"), {}, QStringLiteral("LEVEL"));
    const QCommandLineOption relay(QStringLiteral("relay"), {}, QStringLiteral("MODE"));
    parser.addOptions({help, version, summary, sheet, address, irq, relay});

    // Parse failures are explained in this order: an unknown option, then a value option left
    // without a value, then Qt's own error text.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString &name = unknown.constFirst();
            // A one-letter name gets a single dash, so "-x" and "--foo" are shown as typed.
            return Refused(QStringLiteral("unknown option '%1%2'; %3")
                               .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"),
                                    name, OPTION_NAMES));
        }
        // A value option with nothing after it: only the last argument can be one.
        const QString last = arguments.size() > 1 ? arguments.constLast() : QString();
        // Only "--name" as the very last argument is recognised here, e.g. "--sheet" with nothing
        // after it gives "--sheet needs a value".
        for (const auto &[option, values] :
             {std::pair{&sheet, SHEET_VALUES}, std::pair{&address, ADDRESS_VALUES},
              std::pair{&irq, IRQ_VALUES}, std::pair{&relay, RELAY_VALUES}}) {
            if (last == QLatin1String("--") + option->names().constFirst())
                return Refused(QStringLiteral("%1 needs a value; %2").arg(last, values));
        }
        // Qt's trailing full stop is dropped so that "; " can join the list of options.
        QString error = parser.errorText();
        if (error.endsWith(QLatin1Char('.')))
            error.chop(1);
        return Refused(QStringLiteral("%1; %2").arg(error, OPTION_NAMES));
    }
    // Any bare word is refused; the program takes no file or other positional argument.
    if (!parser.positionalArguments().isEmpty())
        return Refused(QStringLiteral("unexpected argument '%1'; %2")
                           .arg(parser.positionalArguments().constFirst(), OPTION_NAMES));

    TCommandLine result;
    // Checked before any value is read, so "--help --irq 9" prints the help rather than refusing
    // 9.
    if (parser.isSet(help)) {
        result.Action = caHelp;
        result.Output = HelpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.Action = caVersion;
        result.Output = QStringLiteral("%1 %2\n").arg(ProgramName, ProgramVersion());
        return result;
    }

    // Given more than once, an option's last value counts.
    if (parser.isSet(address)) {
        // values() keeps every occurrence; "--irq 3 --irq 5" gives 5.
        const QString text = parser.values(address).constLast();
        result.BaseAddress = ParseAddress(text);
        if (result.BaseAddress < 0)
            return Refused(QStringLiteral("--address %1: %2").arg(text, ADDRESS_VALUES));
    }
    if (parser.isSet(irq)) {
        const QString text = parser.values(irq).constLast();
        result.IrqItem = ParseIrq(text);
        if (result.IrqItem < 0)
            return Refused(QStringLiteral("--irq %1: %2").arg(text, IRQ_VALUES));
    }
    if (parser.isSet(relay)) {
        const QString text = parser.values(relay).constLast();
        result.RelayItem = ParseRelay(text);
        if (result.RelayItem < 0)
            return Refused(QStringLiteral("--relay %1: %2").arg(text, RELAY_VALUES));
    }
    if (parser.isSet(sheet)) {
        result.SheetPath = parser.values(sheet).constLast();
        // "--sheet=" parses with an empty value, which would otherwise mean no sheet; it is
        // refused instead.
        if (result.SheetPath.isEmpty())
            return Refused(QStringLiteral("--sheet needs a value; %1").arg(SHEET_VALUES));
    }
    result.Summary = parser.isSet(summary);

    // Either output request makes the run windowless; anything else leaves Action at caStart.
    if (result.Summary || !result.SheetPath.isEmpty()) {
        result.Action = caOutput;
    } else {
        // Settings alone would be dropped silently: the window starts with its own.
        for (const QCommandLineOption *option : {&address, &irq, &relay}) {
            // The first settings option given is the one named in the refusal.
            if (parser.isSet(*option))
                return Refused(
                    QStringLiteral("--%1 sets a value for --summary or --sheet; give one of them "
                                   "too, or no option to open the window")
                        .arg(option->names().constFirst()));
        }
    }
    return result;
}
