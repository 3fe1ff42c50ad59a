#pragma once
// The main window's settings as the setup sheet and the one-line summary show them:
// both read the window's settings model, with the card's name and header line from
// its supporter and the photograph from its board.

#include "cardwords.h"
#include "settingssheet.h"

class QDate;
class TMainForm;

// The one-line summary that Edit > Copy Settings copies and --summary prints.
QString SettingsSummary(const TMainForm &form);

// The printable sheet, dated `date`, as File > Save Setup Sheet saves it.
TSetupSheet SettingsSheet(TMainForm &form, const QDate &date);
