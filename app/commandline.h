#pragma once
// The program's command line: what it asks for and with which settings, read
// before anything connects to a window system. Without options the program opens
// its window; --summary and --sheet give the settings without one.

#include "cardfacts.h"

#include <QString>
#include <QStringList>

// Exit statuses of the program.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1; // no display, or the sheet could not be written
constexpr int EXIT_USAGE = 2;  // an unknown option or a value the option does not accept

enum TCommandAction {
    caStart,   // open the window
    caHelp,    // print Output and end
    caVersion, // print Output and end
    caOutput,  // print the summary and/or write the sheet, without a window
    caError,   // print Error and end with EXIT_USAGE
};

struct TCommandLine
{
    TCommandAction Action = caStart;
    QString Output; // the help or version text, ending in a newline
    QString Error;  // one line naming the option and what it accepts

    bool Summary = false;
    QString SheetPath; // empty: no sheet
    // The settings, as the window shows them after each panel was first entered
    // unless the options say otherwise.
    int BaseAddress = CardFacts::DEFAULT_BASE;
    int IrqItem = 0;   // item of the interrupt list: 0 "None", 1 "IRQ2" ... 11 "IRQ15"
    int RelayItem = 0; // item of the relay list: Watchdog-Controlled, Always Energized,
                       // Always De-Energized
};

// The program's name as it calls itself in messages.
inline const QString ProgramName = QStringLiteral("grd-ktx-setup");

// The program's version, as the build sets it.
QString ProgramVersion();

// Reads `arguments`, the first being the program itself. Touches nothing outside.
TCommandLine ParseCommandLine(const QStringList &arguments);

// The help text that --help prints.
QString HelpText();
