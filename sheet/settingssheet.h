#pragma once
// The setup sheet of the card's settings: each option's title, value, what to do on
// the card and a hint, with the switch or jumpers drawn as the option's popup draws
// them for that value, by the same controls.

#include "setupsheet.h"

class QDate;
class TCardSettings;
class TBoardImage;
struct TComputerResources;

// What the sheet shows besides the settings.
struct TSheetFrame
{
    QString Header;               // the line at the top
    TBoardImage *Board = nullptr; // the card's photograph with its rings; none leaves it out
    const TComputerResources *Computer = nullptr; // what the hints know this computer uses
};

// The printable sheet of `settings`, dated `date`, with the options in the order of
// the "&Settings" menu. A group never entered has its value "not set" and no picture.
TSetupSheet SettingsSheet(const TCardSettings &settings, const TSheetFrame &frame,
                          const QDate &date);
