#include "settingsrecord.h"

#include "template.h"

#include <QLabel>

QString SettingsSummary(const TMainForm &form)
{
    return SettingsSummary(*form.Settings, form.SetSup->CardName());
}

TSetupSheet SettingsSheet(TMainForm &form, const QDate &date)
{
    // The header line as the window shows it, or as it will once the supporter has
    // looked for the card.
    const QLabel *header = form.SetSup->HeaderLabel();
    TSheetFrame frame;
    frame.Header =
        header && !header->text().isEmpty()
            ? header->text()
            : TSetupSupporter::HeaderText(form.SetSup->CardName(), form.SetSup->bSeries(), true);
    frame.Board = form.BoardImage1;
    frame.Computer = &form.Computer();
    return SettingsSheet(*form.Settings, frame, date);
}
