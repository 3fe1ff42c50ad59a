#include "settingsrecord.h"

#include "template.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>

namespace {

// A panel moves into its popup when the popup first opens and stays there: a panel
// still on the main window belongs to a group the user has never opened.
bool GroupOpened(const TRadioPanel *panel)
{
    return panel && qobject_cast<const TPopupForm *>(panel->window()) != nullptr;
}

// The hint the popup of `panel` shows in its status bar, whole even where the bar
// shortens it; empty while the panel has no popup.
QString PopupHint(const QWidget *panel)
{
    auto *popup = qobject_cast<const TPopupForm *>(panel->window());
    if (!popup || !popup->PopupStatus)
        return {};
    auto *label = popup->PopupStatus->findChild<QLabel *>(QStringLiteral("PopupStatusPanel"));
    if (!label)
        return {};
    return label->toolTip().isEmpty() ? label->text() : label->toolTip();
}

// The relay list's item for each state of JP3 (the list runs Watchdog-Controlled,
// Always Energized, Always De-Energized).
int RelayItem(TJumperState state)
{
    switch (state) {
    case jsLeft:
        return 0;
    case jsRight:
        return 1;
    case jsOpen:
        return 2;
    }
    return -1;
}

// The labels of a panel whose object names are Label<number>: the jumpers' numbers.
QList<QWidget *> NumberLabels(const QWidget *panel)
{
    QList<QWidget *> labels;
    for (QLabel *label : panel->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->objectName().startsWith(QStringLiteral("Label")))
            labels.append(label);
    }
    return labels;
}

} // namespace

QString CardName(const TMainForm &form)
{
    return form.SetSup->UseCardNameB() ? form.SetSup->CardNameB() : form.SetSup->CardNameA();
}

QString BaseAddressValue(const TMainForm &form)
{
    return GroupOpened(form.BasePanel) ? form.BaseBA->BaseAddressStr() : NotSetText;
}

QString SwitchPositions(const TMainForm &form)
{
    const TBaseAddress *sw = form.BaseBA;
    const int top = 9;
    const int lowest = top + 1 - sw->NumSwitches();
    QStringList positions;
    for (int bit = lowest; bit <= top; ++bit)
        positions << (sw->SwitchIsOn(bit) ? QStringLiteral("ON") : QStringLiteral("OFF"));
    return QStringLiteral("A%1-A%2: %3").arg(lowest).arg(top).arg(positions.join(QLatin1Char(' ')));
}

QString IrqValue(const TMainForm &form)
{
    if (!GroupOpened(form.IRQPanel))
        return NotSetText;
    const int index = form.IRQBox->currentIndex();
    if (index >= 0)
        return form.IRQBox->itemText(index);
    // Typed text that names no item: the jumpers tell what the card is set to.
    for (int k = 1; k <= 11; ++k) {
        if (form.IRQJumpers[k] && form.IRQJumpers[k]->Closed())
            return form.IRQBox->itemText(k);
    }
    return form.IRQBox->itemText(0);
}

QString RelayValue(const TMainForm &form)
{
    if (!GroupOpened(form.EnablePanel))
        return NotSetText;
    int index = form.EnableBox->currentIndex();
    if (index < 0) // typed text that names no item leaves JP3 as it was
        index = RelayItem(form.EnableJumper->JumperState());
    return form.EnableBox->itemText(index);
}

QString SettingsSummary(const TMainForm &form)
{
    QString base = BaseAddressValue(form);
    if (base != NotSetText)
        base += QStringLiteral(" (switches %1)").arg(SwitchPositions(form));
    QString irq = IrqValue(form);
    if (!irq.startsWith(QStringLiteral("IRQ")))
        irq.prepend(QStringLiteral("IRQ "));
    return QStringLiteral("%1: base address %2, %3, relay %4")
        .arg(CardName(form), base, irq, RelayValue(form));
}

TSetupSheet SettingsSheet(const TMainForm &form, const QDate &date)
{
    TSetupSheet sheet;
    QLabel *header = form.SetSup->HeaderLabel();
    sheet.Header = header && !header->text().isEmpty()
                       ? header->text()
                       : TSetupSupporter::HeaderText(CardName(form), form.SetSup->bSeries(), true);
    sheet.Date = QLocale::system().toString(date, QLocale::LongFormat);
    sheet.Board = form.BoardImage1;

    // A group never opened shows no picture: its controls hold no choice yet.
    auto option = [](const TBoardHighlight *highlight, const QString &value,
                     QList<QWidget *> picture) {
        TSheetOption result;
        result.Title = TBoardHighlight::StripAmpersands(highlight->Title());
        result.Value = value;
        if (value != NotSetText) {
            result.Hint = PopupHint(highlight->RadioPanel());
            result.Picture = std::move(picture);
        }
        return result;
    };

    QString base = BaseAddressValue(form);
    if (base != NotSetText)
        base += QStringLiteral(" hex (switches %1)").arg(SwitchPositions(form));
    sheet.Options.append(option(form.BaseHighlight, base, {form.BaseBA}));

    QList<QWidget *> irqPicture = NumberLabels(form.IRQPanel);
    for (int k = 1; k <= 11; ++k) {
        if (form.IRQJumpers[k])
            irqPicture.append(form.IRQJumpers[k]);
    }
    sheet.Options.append(option(form.IRQHighlight0, IrqValue(form), irqPicture));
    sheet.Options.append(
        option(form.EnableHighlight, RelayValue(form), {form.EnableJumper, form.Label13}));
    return sheet;
}
